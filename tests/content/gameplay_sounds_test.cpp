// What the gameplay scene plays, as its sound queue shows it: the music from the start, the
// spray's hiss while the washer fires (by nozzle), splashes where it lands, a sparkle when a
// surface reaches the threshold, the fanfare at the end, a click for any button and a coin
// when coins go up. Each in its mixer group, so the settings' volumes reach it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/game_audio.h"
#include "content/game_mixer.h"
#include "content/gameplay_scene.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_meta.h"
#include "game/progress/constants.h"
#include "game/progress/xml_data.h"
#include "paint/paintable_texture.h"
#include "tests/support/world_fixture.h"

namespace {

using engine::AudioQueue;
using engine::PlayedSound;

class GameplaySoundsTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        game::Constants::currentLevel = 1;
        engine::Input::SetTouchPresent(true);  // the touch controls, nozzle buttons and all
        LoadScene(content::kGameplaySceneName, content::BuildGameplayScene);
        Step(2);  // the level starts
        controller = game::GameController::Instance();
        ASSERT_NE(controller, nullptr);
        hiss = world().Find("Spray Hiss")->GetComponent<engine::AudioSource>();
        ASSERT_NE(hiss, nullptr);
    }
    // What was played since the last look, by clip name.
    std::vector<std::string> Heard() {
        std::vector<std::string> names;
        for (const PlayedSound& s : AudioQueue::Drain()) {
            names.push_back(s.clip->name);
            const auto& audio = content::GameAudio::Get();
            EXPECT_EQ(s.group, content::MixerGroup(s.clip == audio.music ? content::kMusicGroup
                                                                         : content::kSoundGroup))
                << s.clip->name;
        }
        return names;
    }
    static int Count(const std::vector<std::string>& heard, const std::string& name) {
        return static_cast<int>(std::count(heard.begin(), heard.end(), name));
    }

    game::GameController* controller = nullptr;
    engine::AudioSource* hiss = nullptr;
};

TEST_F(GameplaySoundsTest, TheHissFollowsTheTriggerAndTheNozzleAndTheSprayLandsWithSplashes) {
    EXPECT_EQ(Count(Heard(), "Music"), 1);  // from the start, looping
    EXPECT_FALSE(hiss->IsPlaying());

    engine::Input::SetButton("Fire", true);
    Step(10);
    EXPECT_TRUE(hiss->IsPlaying());
    const std::vector<std::string> first = Heard();
    EXPECT_EQ(Count(first, "Spray"), 1);
    // The level starts facing its patio and wall: the spray lands at once.
    EXPECT_EQ(Count(first, "Splash"), 1);
    const float fanVolume = hiss->volume, fanPitch = hiss->pitch;
    EXPECT_GT(fanVolume, 0.3f);

    controller->SelectNozel(1);  // the narrow jet sings higher and louder
    Step(2);
    EXPECT_GT(hiss->pitch, fanPitch * 1.1f);
    EXPECT_GT(hiss->volume, fanVolume);
    controller->SelectNozel(2);  // the wide cone lower and softer
    Step(2);
    EXPECT_LT(hiss->pitch, fanPitch * 0.9f);
    EXPECT_LT(hiss->volume, fanVolume);
    controller->SelectNozel(0);
    controller->RotateNozel();  // the fan turned hisses a little higher
    Step(2);
    EXPECT_GT(hiss->pitch, fanPitch);

    // Spraying on, it splashes now and then, not every frame.
    Heard();
    StepSeconds(3);
    const int splashes = Count(Heard(), "Splash");
    EXPECT_GE(splashes, 3);
    EXPECT_LE(splashes, 12);

    // Let go: the hiss dies away within a few frames, without a cut.
    engine::Input::SetButton("Fire", false);
    Step();
    EXPECT_TRUE(hiss->IsPlaying());
    EXPECT_LT(hiss->volume, fanVolume);
    Step(10);
    EXPECT_FALSE(hiss->IsPlaying());
    EXPECT_EQ(Count(Heard(), "Spray"), 0);
}

TEST_F(GameplaySoundsTest, ASurfaceAtTheThresholdSparklesOnceAndTheEndPlaysTheFanfare) {
    Heard();
    game::LevelMeta& level = *controller->currentLevelMeta;
    ASSERT_GE(level.paintableTextures.size(), 2u);
    // One surface washed clean at a stroke; the level is not done yet.
    level.paintableTextures[0]->Replace(controller->currentTexture, engine::Color::White());
    Step(2);
    ASSERT_FALSE(controller->isGameCompleted);
    EXPECT_EQ(Count(Heard(), "Sparkle"), 1);
    Step(10);
    EXPECT_EQ(Count(Heard(), "Sparkle"), 0);

    // The end turns every surface clean at once: one fanfare, no sparkle for the rest.
    controller->MakeLevelComplete();
    Step(2);
    const std::vector<std::string> end = Heard();
    EXPECT_EQ(Count(end, "Fanfare"), 1);
    EXPECT_EQ(Count(end, "Sparkle"), 0);
    // Done, the trigger no longer hisses.
    engine::Input::SetButton("Fire", true);
    Step(5);
    EXPECT_FALSE(hiss->IsPlaying());
}

TEST_F(GameplaySoundsTest, ButtonsClickAndRisingCoinsRing) {
    Heard();
    world().Find("Pause Button")->GetComponent<engine::ui::Button>()->Press();
    world().Find("Nozzle Button Jet")->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(Count(Heard(), "Click"), 2);

    // The first balance heard is where it stands (a save loaded); a rise rings, a fall not.
    game::XMLData::economyUpdatedEvent.Invoke(1200, 10);
    game::XMLData::economyUpdatedEvent.Invoke(1275, 10);
    game::XMLData::economyUpdatedEvent.Invoke(1100, 10);
    game::XMLData::economyUpdatedEvent.Invoke(1100, 12);
    EXPECT_EQ(Count(Heard(), "Coin"), 1);
}

}  // namespace
