// The menus as a player goes through them: the main menu opens on its panel, Play leads to
// the level selection, a level to the hero panel and on to the gameplay scene; in the level
// the end screens pay, unlock and go on to the next level; settings reach the mixer and look;
// the music plays and the buttons click.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include <string>
#include <utility>

#include "content/beside_the_rectangle.h"
#include "content/game_audio.h"
#include "content/game_mixer.h"
#include "content/gameplay_scene.h"
#include "content/gameplay_scene_builder.h"
#include "content/hero_screens.h"
#include "content/main_menu_scene.h"
#include "content/scenes.h"
#include "content/startup_scene.h"
#include "content/ui_builder.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/ads/ad_network_admob.h"
#include "game/ads/admob_m_rect_banner_handler.h"
#include "game/ads/ads_manager.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/level_complete_handler.h"
#include "game/gameplay/mouse_look.h"
#include "game/gameplay/smooth_mouse_look.h"
#include "game/menus/level_ui_panel_handler.h"
#include "game/menus/mixer_volumes.h"
#include "game/menus/settings_handler.h"
#include "game/menus/ui_screens_handler.h"
#include "game/progress/constants.h"
#include "game/progress/preference_keys.h"
#include "game/progress/xml_data.h"
#include "tests/support/world_fixture.h"

namespace {

using engine::Object;

class MainMenuSceneTest : public testing_support::WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        content::RegisterScenes(world());
    }
    void OpenMenu() {
        world().LoadSceneImmediately(content::kMainMenuSceneName);
        StepSeconds(0.2f);  // the panel opens and the player data are read
    }
    Object* Shown(const std::string& name) {
        Object* o = world().Find(name);  // active objects only
        return o && o->ActiveInHierarchy() ? o : nullptr;
    }
    // A press as the button handles it; false when it is hidden or switched off.
    bool Press(const std::string& name) {
        Object* o = Shown(name);
        auto* button = o ? o->GetComponent<engine::ui::Button>() : nullptr;
        if (!button || !button->IsInteractable()) return false;
        button->Press();
        return true;
    }
    game::UIScreensHandler& Screens() { return *game::UIScreensHandler::instance; }
};

TEST_F(MainMenuSceneTest, PlayLeadsThroughLevelAndHeroToTheChosenLevel) {
    OpenMenu();
    ASSERT_TRUE(Shown(content::kMainMenuPanelName));
    EXPECT_EQ(Screens().screensStack.size(), 1u);

    ASSERT_TRUE(Press(content::kMainMenuPlayButton));
    EXPECT_TRUE(Shown(content::kLevelSelectionPanelName));
    EXPECT_FALSE(Shown(content::kMainMenuPanelName));
    auto* levels = world().FindObjectOfType<game::LevelUIPanelHandler>();
    ASSERT_EQ(levels->allLevels.size(), 16u);
    EXPECT_FALSE(Press(content::LevelButtonName(2)));  // locked on a first start
    ASSERT_TRUE(Press(content::LevelButtonName(1)));
    EXPECT_EQ(game::Constants::currentLevel, 1);
    EXPECT_EQ(Screens().screensStack.size(), 3u);

    ASSERT_TRUE(Press(content::kHeroPlayButton));
    EXPECT_TRUE(Shown("Loading Panel"));
    StepSeconds(4.9f);
    EXPECT_EQ(world().ActiveScene().name, content::kMainMenuSceneName);
    StepSeconds(0.2f);
    EXPECT_EQ(world().ActiveScene().name, content::kGameplaySceneName);
    ASSERT_TRUE(game::GameController::Instance());
    EXPECT_EQ(game::GameController::Instance()->levelNumber, 1);
}

// The login reward's bubble came up under the coin pill and the banner, its text cut.
TEST_F(MainMenuSceneTest, TheLoginRewardBubbleStandsClearOfTheTopBarAndTheBanner) {
    OpenMenu();
    StepSeconds(2.0f);
    Object* bubble = Shown("Chat Bubble Body");
    ASSERT_NE(bubble, nullptr);
    const std::pair<int, int> screens[] = {{1280, 720}, {1920, 1080}, {2340, 1080}};
    for (const auto& [width, height] : screens) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        platform().SetScreenSize(width, height);
        const engine::Rect b = engine::ui::ScreenRectOf(*bubble);
        EXPECT_LE(b.yMax(), static_cast<float>(height) * (1 - content::kBannerStripShare));
        EXPECT_LE(b.xMax(), static_cast<float>(width));
        for (const char* name : {"Coins Pill", "Gold Pill", "Menu Store Button", "Back Button"}) {
            Object* other = Shown(name);
            ASSERT_NE(other, nullptr) << name;
            const engine::Rect o = engine::ui::ScreenRectOf(*other);
            const bool apart = b.xMax() <= o.xMin() || o.xMax() <= b.xMin() ||
                               b.yMax() <= o.yMin() || o.yMax() <= b.yMin();
            EXPECT_TRUE(apart) << "the bubble covers " << name;
        }
    }
}

// The login reward's bubble goes by itself after a few seconds, leaves with the main panel
// when another panel opens (and stays gone), and lies under the exit panel.
TEST_F(MainMenuSceneTest, TheLoginRewardBubbleGoesByItselfAndNeverCoversAPanel) {
    OpenMenu();
    StepSeconds(2.0f);
    ASSERT_TRUE(Shown("Chat Bubble Body"));
    Object* bubble = world().Find("Chat Bubble Body");
    const engine::Vector2 centre = engine::ui::ScreenRectOf(*bubble).Center();
    ASSERT_TRUE(Press("Back Button"));  // the exit panel over the main menu
    ASSERT_TRUE(Shown("Exit Panel"));
    EXPECT_FALSE(engine::ui::EventSystem::IsReachable(*bubble, centre)) << "over the exit panel";
    ASSERT_TRUE(Press("Exit Stay Button"));
    StepSeconds(content::kChatBubbleSeconds);
    EXPECT_FALSE(Shown("Chat Bubble Body")) << "still up after its time";

    // A fresh start: the bubble up, then Settings opens over the menu.
    RestartWorld();
    content::RegisterScenes(world());
    world().Prefs().DeleteKey(game::prefkeys::kFirstTimeLogin);
    OpenMenu();
    StepSeconds(2.0f);
    ASSERT_TRUE(Shown("Chat Bubble Body"));
    ASSERT_TRUE(Press("Settings Button"));
    EXPECT_FALSE(Shown("Chat Bubble Body")) << "over the settings";
    ASSERT_TRUE(Press("Back Button"));
    EXPECT_FALSE(Shown("Chat Bubble Body")) << "back again on the menu";
}

// The name shows whenever the menu does, also after a Play and Back within the first
// second (before the menu's delayed refresh would have run).
TEST_F(MainMenuSceneTest, ThePlayersNameShowsAfterAQuickPlayAndBack) {
    world().Prefs().SetInt(game::prefkeys::kFirstTimeLogin, 1);  // no reward bubble
    OpenMenu();
    game::XMLData::instance->UpdatePlayerName("Robin");
    ASSERT_TRUE(Press(content::kMainMenuPlayButton));
    StepSeconds(1.5f);
    ASSERT_TRUE(Press("Back Button"));
    Step();
    Object* name = Shown("Player Name");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->GetComponent<engine::ui::Text>()->text, "Robin");
}

TEST_F(MainMenuSceneTest, BackWalksDownThePanelsAndThenOffersTheExit) {
    OpenMenu();
    ASSERT_TRUE(Press(content::kMainMenuPlayButton));
    ASSERT_TRUE(Press("Back Button"));
    EXPECT_TRUE(Shown(content::kMainMenuPanelName));
    EXPECT_FALSE(Shown(content::kLevelSelectionPanelName));
    ASSERT_TRUE(Press("Back Button"));
    EXPECT_TRUE(Shown("Exit Panel"));
    ASSERT_TRUE(Press("Exit Stay Button"));
    EXPECT_FALSE(Shown("Exit Panel"));
    ASSERT_TRUE(Press("Back Button"));
    ASSERT_TRUE(Press("Exit Quit Button"));
    EXPECT_TRUE(platform().quitRequested);
}

TEST_F(MainMenuSceneTest, SettingsDriveTheMixerAndTheLookSpeedReachesTheLevel) {
    OpenMenu();
    ASSERT_TRUE(Press("Settings Button"));
    ASSERT_TRUE(Shown("Settings Panel"));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press("MUSIC Down"));
    float music = 0;
    content::GameMixer()->GetFloat(game::kMusicVolumeParameter, music);
    EXPECT_NEAR(music, 0.7f, 1e-5f);
    EXPECT_NEAR(Shown("MUSIC Slider")->GetComponent<engine::ui::Slider>()->Value(), 0.7f, 1e-5f);
    Shown("Sensitivity Slider")->GetComponent<engine::ui::Slider>()->SetValue(6);
    EXPECT_FLOAT_EQ(world().Prefs().GetFloat(game::prefkeys::kSensitivityValue), 6.0f);

    // A finger's smoothed look and a mouse's plain one alike.
    engine::Input::SetTouchPresent(true);
    world().LoadSceneImmediately(content::kGameplaySceneName);
    auto* look = world().FindObjectOfType<game::SmoothMouseLook>(true);
    ASSERT_TRUE(look);
    EXPECT_FLOAT_EQ(look->sensitivity, game::SmoothMouseLook().sensitivity * 2);
    engine::Input::SetTouchPresent(false);
    world().LoadSceneImmediately(content::kGameplaySceneName);
    auto* mouseLook = world().FindObjectOfType<game::MouseLook>(true);
    ASSERT_TRUE(mouseLook);
    EXPECT_FLOAT_EQ(mouseLook->mouseSensitivity, content::kMouseLookDegreesPerPixel * 2);
}

// Every slider of the settings follows a click on its track and a drag of its handle, from
// the mouse and from a finger alike, through the event system as a player's pointer goes.
TEST_F(MainMenuSceneTest, EverySettingsSliderFollowsAClickAndADragOfTheHandle) {
    OpenMenu();
    ASSERT_TRUE(Press("Settings Button"));
    auto* events = world().FindObjectOfType<engine::ui::EventSystem>();
    ASSERT_TRUE(events);
    struct Case {
        const char* slider;
        int pointer;
    };
    const Case cases[] = {{"MUSIC Slider", engine::ui::kMousePointerId},
                          {"SOUND Slider", 4},
                          {"Sensitivity Slider", engine::ui::kMousePointerId},
                          {"Sensitivity Slider", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slider) + " pointer " + std::to_string(c.pointer));
        Object* o = Shown(c.slider);
        ASSERT_TRUE(o);
        auto* slider = o->GetComponent<engine::ui::Slider>();
        const engine::Rect r = engine::ui::ScreenRectOf(*o);
        const auto at = [&](float t) {
            return engine::Vector2{r.x + r.width * t, r.y + r.height * 0.5f};
        };
        const auto valueAt = [&](float t) {
            return slider->minValue + (slider->maxValue - slider->minValue) * t;
        };
        // A click on the track.
        events->ProcessPointer(c.pointer, at(0.25f), true, false);
        events->ProcessPointer(c.pointer, at(0.25f), false, true);
        EXPECT_NEAR(slider->Value(), valueAt(0.25f), 1e-3f);
        // The handle taken where it stands and dragged along.
        events->ProcessPointer(c.pointer, at(0.25f), true, false);
        for (float t = 0.3f; t <= 0.81f; t += 0.05f)
            events->ProcessPointer(c.pointer, at(t), false, false);
        events->ProcessPointer(c.pointer, at(0.8f), false, true);
        EXPECT_NEAR(slider->Value(), valueAt(0.8f), 1e-3f);
    }
    float music = 0;
    content::GameMixer()->GetFloat(game::kMusicVolumeParameter, music);
    EXPECT_NEAR(music, 0.8f, 1e-3f);
    EXPECT_NEAR(world().Prefs().GetFloat(game::prefkeys::kSensitivityValue),
                game::SettingsHandler::kMinSensitivity + (game::SettingsHandler::kMaxSensitivity -
                                                          game::SettingsHandler::kMinSensitivity) *
                                                             0.8f,
                1e-3f);
}

TEST_F(MainMenuSceneTest, TheMenuPlaysTheMusicAndItsButtonsClick) {
    content::GameAudio::Get();  // the song is made, as it is long before a player gets here
    engine::AudioQueue::Drain();
    OpenMenu();
    auto played = engine::AudioQueue::Drain();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip->name, "Music");
    EXPECT_EQ(played[0].group, content::MixerGroup(content::kMusicGroup));
    ASSERT_TRUE(Press(content::kMainMenuPlayButton));
    played = engine::AudioQueue::Drain();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip->name, "Click");
    EXPECT_EQ(played[0].group, content::MixerGroup(content::kSoundGroup));
}

// The music starts with the first scene that shows, the splash, and plays on through the
// start-up, the menus and the levels: never stopped, never begun again from its first bar.
TEST_F(MainMenuSceneTest, TheMusicStartsWithTheSplashAndPlaysOnAcrossScenes) {
    content::GameAudio::Get();  // the song is made
    engine::AudioQueue::Drain();
    world().LoadSceneImmediately(content::kSplashSceneName);
    Step();
    auto played = engine::AudioQueue::Drain();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played[0].clip->name, "Music");
    Object* music = world().Find("Music");
    ASSERT_TRUE(music);
    for (const char* scene : {content::kMainMenuSceneName, content::kGameplaySceneName}) {
        SCOPED_TRACE(scene);
        world().LoadSceneImmediately(scene);
        Step();
        for (const auto& p : engine::AudioQueue::Drain())
            EXPECT_NE(p.clip->name, "Music") << "started again";
        EXPECT_EQ(world().Find("Music"), music);
        EXPECT_TRUE(music->GetComponent<engine::AudioSource>()->IsPlaying());
    }
}

// The first scenes do not wait for a song still being made: it starts in the first frame
// after it is made, once, looping in the music group.
TEST_F(MainMenuSceneTest, ASongStillBeingMadeStartsOnceItIsMade) {
    std::promise<content::ClipPtr> song;
    const std::shared_future<content::ClipPtr> making = song.get_future().share();
    Object* player = world().CreateObject("Player");
    engine::AudioSource* speaker = content::AddSpeaker(*player, nullptr, true);
    player->AddComponent<content::PlayWhenMade>()->made = [making] {
        const bool made = making.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        return made ? making.get() : nullptr;
    };
    engine::AudioQueue::Drain();
    Step(3);
    EXPECT_TRUE(engine::AudioQueue::Drain().empty());
    EXPECT_FALSE(speaker->IsPlaying());
    song.set_value(content::MakeClick());
    Step();
    const auto played = engine::AudioQueue::Drain();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip->name, "Click");
    EXPECT_TRUE(played[0].loop);
    EXPECT_EQ(played[0].group, content::MixerGroup(content::kMusicGroup));
    EXPECT_TRUE(speaker->IsPlaying());
    Step(5);
    EXPECT_TRUE(engine::AudioQueue::Drain().empty()) << "started again";
}

// A tap on a locked level shakes it and says which level opens it; the line goes again.
TEST_F(MainMenuSceneTest, ATapOnALockedLevelAnswers) {
    OpenMenu();
    ASSERT_TRUE(Press(content::kMainMenuPlayButton));
    StepSeconds(0.5f);
    Object* button = Shown(content::LevelButtonName(3));
    ASSERT_TRUE(button);
    const float restX = button->GetComponent<engine::ui::RectTransform>()->anchoredPosition.x;
    auto* events = world().FindObjectOfType<engine::ui::EventSystem>();
    const engine::Vector2 at = engine::ui::ScreenRectOf(*button).Center();
    events->ProcessPointer(engine::ui::kMousePointerId, at, true, false);
    events->ProcessPointer(engine::ui::kMousePointerId, at, false, true);
    Step(6);
    EXPECT_NE(button->GetComponent<engine::ui::RectTransform>()->anchoredPosition.x, restX);
    Object* line = Shown("Locked Level Line");
    ASSERT_TRUE(line) << "no line said why";
    EXPECT_EQ(line->GetComponent<engine::ui::Text>()->text, "Wash level 2 first");
    StepSeconds(2.5f);
    EXPECT_FALSE(Shown("Locked Level Line"));
    EXPECT_FLOAT_EQ(button->GetComponent<engine::ui::RectTransform>()->anchoredPosition.x, restX);
    EXPECT_TRUE(Shown(content::kLevelSelectionPanelName)) << "the level did not open";
}

TEST_F(MainMenuSceneTest, ACompletedLevelPaysUnlocksAndNextPlaysTheFollowingLevel) {
    OpenMenu();  // the player data come with the menu
    game::XMLData* data = game::XMLData::instance.Get();
    ASSERT_TRUE(data);
    StepSeconds(2);  // the login reward
    ASSERT_EQ(data->coins, 1000);
    game::Constants::currentLevel = 1;
    world().LoadSceneImmediately(content::kGameplaySceneName);
    Step();
    engine::AudioQueue::Drain();
    game::GameController::Instance()->MakeLevelComplete();
    EXPECT_TRUE(Shown("Task Complete Panel"));
    Step();
    // The fanfare goes through the sound group, whose volume is the one the settings set.
    const auto played = engine::AudioQueue::Drain();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip->name, "Fanfare");
    EXPECT_EQ(played[0].group, content::MixerGroup(content::kSoundGroup));
    EXPECT_EQ(played[0].group->name + "Volume", game::kSoundVolumeParameter);
    StepSeconds(2.1f);
    EXPECT_FALSE(Shown("Task Complete Panel"));
    ASSERT_TRUE(Shown("Level Complete Screen"));
    const auto* screen = world().FindObjectOfType<game::LevelCompleteHandler>();
    EXPECT_EQ(data->coins, 1000 + screen->coinsValue + screen->rewardValue);
    EXPECT_EQ(data->unlockLevels, 2);

    ASSERT_TRUE(Press(content::kNextButtonName));
    EXPECT_TRUE(Shown("Level Complete Loading"));
    StepSeconds(5.1f);
    ASSERT_TRUE(game::GameController::Instance());
    EXPECT_EQ(game::GameController::Instance()->levelNumber, 2);
    EXPECT_FALSE(Shown("Level Complete Screen"));
}

// The pause card stands in the middle, and beside the medium rectangle only while one shows.
TEST_F(MainMenuSceneTest, ThePauseCardMovesBesideTheRectangleOnlyWhileOneShows) {
    world().LoadSceneImmediately(content::kGameplaySceneName);
    Step();
    ASSERT_TRUE(Press("Pause Button"));
    Step();
    Object* card = Shown("Pause Screen Card");
    ASSERT_TRUE(card);
    const auto x = [&] {
        return card->GetComponent<engine::ui::RectTransform>()->anchoredPosition.x;
    };
    auto* ads = MaxAndAdmob::Mediation::AdsManager::Instance();
    ASSERT_TRUE(ads && ads->admob && ads->admob->admobMRectBannerHandler);
    auto& rect = *ads->admob->admobMRectBannerHandler;
    rect.isReactBannerShowing = false;
    Step();
    EXPECT_FLOAT_EQ(x(), 0) << "beside a rectangle that is not there";
    rect.isReactBannerShowing = true;
    Step();
    EXPECT_FLOAT_EQ(x(), content::kBesideRectangle);
    rect.isReactBannerShowing = false;
    Step();
    EXPECT_FLOAT_EQ(x(), 0);
}

TEST_F(MainMenuSceneTest, ThePauseButtonOpensThePauseAndResumeClosesIt) {
    world().LoadSceneImmediately(content::kGameplaySceneName);
    Step();
    ASSERT_TRUE(Press("Pause Button"));
    EXPECT_TRUE(Shown("Pause Screen"));
    ASSERT_TRUE(Press("Resume Button"));
    EXPECT_FALSE(Shown("Pause Screen"));
}

// The back key (Escape) does what the screen's own back does, and never leaves the game:
// back through the panels to the exit panel and off it again in the menus; pause and resume
// in a level; nothing over the level's end screens or under anything covering the screen
// (a full-screen ad, the consent form).
TEST_F(MainMenuSceneTest, TheBackKeyGoesBackAsTheScreensDoAndNeverQuits) {
    const auto back = [&] {
        engine::Input::SetButton(engine::kBackButton, true);
        Step();
        engine::Input::SetButton(engine::kBackButton, false);
        Step();
    };
    OpenMenu();
    ASSERT_TRUE(Press(content::kMainMenuPlayButton));
    back();
    EXPECT_TRUE(Shown(content::kMainMenuPanelName));
    EXPECT_FALSE(Shown(content::kLevelSelectionPanelName));
    back();
    EXPECT_TRUE(Shown("Exit Panel"));
    back();
    EXPECT_FALSE(Shown("Exit Panel"));
    EXPECT_TRUE(Shown(content::kMainMenuPanelName));

    world().LoadSceneImmediately(content::kGameplaySceneName);
    Step();
    back();
    EXPECT_TRUE(Shown("Pause Screen"));
    back();
    EXPECT_FALSE(Shown("Pause Screen"));
    // Something over the whole screen keeps the key from the level below it.
    Object* cover = world().CreateObject("Cover");
    cover->AddComponent<engine::ui::Canvas>()->sortingOrder = 900;
    content::UiBuilder(world())
        .Picture("Cover Picture", cover, {.stretch = true}, engine::Color(0, 0, 0, 1))
        ->raycastTarget = true;
    back();
    EXPECT_FALSE(Shown("Pause Screen"));
    world().Destroy(cover);
    Step();
    game::GameController::Instance()->MakeLevelComplete();
    StepSeconds(2.1f);
    ASSERT_TRUE(Shown("Level Complete Screen"));
    back();
    EXPECT_FALSE(Shown("Pause Screen"));
    EXPECT_TRUE(Shown("Level Complete Screen"));
    EXPECT_FALSE(platform().quitRequested);
}

TEST_F(MainMenuSceneTest, TheLevelButtonsShowTheCleanPictureOfEveryPassedLevel) {
    OpenMenu();
    game::XMLData::instance->unlockLevels = 5;
    ASSERT_TRUE(Press(content::kMainMenuPlayButton));
    auto* levels = world().FindObjectOfType<game::LevelUIPanelHandler>();
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const auto& picture = levels->allLevelImages[static_cast<size_t>(i)]->sprite;
        EXPECT_EQ(picture, i < 4 ? levels->allCleanImages[static_cast<size_t>(i)]
                                 : levels->allDirtyImages[static_cast<size_t>(i)]);
        EXPECT_NE(levels->allCleanImages[static_cast<size_t>(i)],
                  levels->allDirtyImages[static_cast<size_t>(i)]);
        EXPECT_EQ(Press(content::LevelButtonName(i + 1)), i < 5);
        if (i < 5) {
            ASSERT_TRUE(Press("Back Button"));  // from the hero panel
        }
    }
}

}  // namespace
