// The main menu and the settings panel: the one-time login reward, the volumes the mixer
// gets, the player's name and hero, and the settings' sliders and steps.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/heroes/heros_handler.h"
#include "game/menus/chat_dialogue_handler.h"
#include "game/menus/main_menu_ui_handler.h"
#include "game/menus/mixer_volumes.h"
#include "game/menus/player_name_ui_handler.h"
#include "game/menus/settings_handler.h"
#include "game/progress/preference_keys.h"
#include "tests/game/menus/menu_test_support.h"

namespace {

using engine::Object;
namespace keys = game::prefkeys;

// Both parameters start at 0.5, a volume no test here expects to read back, so a mixer the code
// under test never wrote to shows up as a mismatch.
std::shared_ptr<engine::AudioMixer> GameMixer() {
    auto mixer = std::make_shared<engine::AudioMixer>("Game");
    mixer->ExposeParameter(game::kMusicVolumeParameter, 0.5f);
    mixer->ExposeParameter(game::kSoundVolumeParameter, 0.5f);
    return mixer;
}

// The -1 lies outside the 0 to 1 volume range. If GetFloat leaves `v` alone, the result cannot
// pass for a real volume.
float Parameter(const engine::AudioMixer& mixer, const char* name) {
    float v = -1;
    mixer.GetFloat(name, v);
    return v;
}

// The mixer belongs to the fixture, so one mixer lasts through every scene a test loads and can be
// read after a reload. `menu` and `chat` are set again by each OpenMenu call and point into the
// scene opened last, so read them only after that call.
class MainMenuTest : public testing_support::MenuTest {
  protected:
    // The menu scene with the player data; the menu panel opens at once.
    game::XMLData* OpenMenu() {
        // LoadWithPlayerData steps 0.2 s after loading, so every wait counted from the menu's
        // opening is already 0.2 s along when this returns. The builder is kept for a later reload
        // of the scene; it uses only fixture members, which live as long as the test.
        return LoadWithPlayerData([&](engine::World& w) {
            Object* panel = w.CreateObject("Main Menu Panel");
            menu = panel->AddComponent<game::MainMenuUiHandler>();
            menu->mixer = mixer;
            menu->mainMenuPlayerName =
                w.CreateObject("Name", panel)->AddComponent<engine::ui::Text>();
            menu->baseObject = w.CreateObject("Stand");
            // The stand is placed off the origin so that a hero moved onto it can be told from one
            // left where it was created.
            menu->baseObject->GetTransform().SetPosition({3, 0, 5});
            for (int i = 0; i < 3; ++i)
                menu->mainMenuPlayers.emplace_back(w.CreateObject("Hero " + std::to_string(i)));
            Object* bubble = w.CreateObject("Bubble");
            chat = bubble->AddComponent<game::ChatDialogueHandler>();
            chat->chatParentObject = w.CreateObject("Bubble Body", bubble);
            // Only the bubble's body starts hidden, not the object with the handler. A test can
            // then take an active body as proof that a message was opened.
            chat->chatParentObject->SetActive(false);
            chat->chatText = w.CreateObject("Chat", bubble)->AddComponent<engine::ui::Text>();
            chat->titleText = w.CreateObject("Title", bubble)->AddComponent<engine::ui::Text>();
        });
    }
    engine::Preferences& Prefs() { return world().Prefs(); }

    std::shared_ptr<engine::AudioMixer> mixer = GameMixer();
    game::MainMenuUiHandler* menu = nullptr;
    game::ChatDialogueHandler* chat = nullptr;
};

TEST_F(MainMenuTest, TheFirstVisitPaysTheLoginRewardOnceAfterOneAndThreeQuarterSeconds) {
    game::XMLData* data = OpenMenu();
    // The name is set after the menu opens but before the reward is paid. The bubble's title is
    // expected to show it, so the name must be read at the moment of paying.
    data->nameOfPlayer = "Ada";
    StepSeconds(1.4f);  // 1.6 s in: not yet
    EXPECT_EQ(data->coins, 500);
    EXPECT_FALSE(Prefs().HasKey(keys::kFirstTimeLogin));
    // 0.2 s of loading, 1.4 s and 0.2 s make 1.8 s, just past the 1.75 s wait.
    StepSeconds(0.2f);
    EXPECT_EQ(data->coins, 1000);
    EXPECT_EQ(Prefs().GetInt(keys::kFirstTimeLogin), 1);
    EXPECT_TRUE(chat->chatParentObject->ActiveSelf());
    EXPECT_EQ(chat->chatText->text, "You have got login reward of 500 coins.");
    EXPECT_EQ(chat->titleText->text, "Ada");

    // The scene is new, but LoadWithPlayerData keeps the first scene's data object, so `data`
    // still holds the live balance of 1000.
    OpenMenu();  // the next visit pays nothing
    StepSeconds(3);
    EXPECT_EQ(data->coins, 1000);
}

// "FirstTimeLogin" stored as text (or any value but 0) read as 0 and paid the reward again.
TEST_F(MainMenuTest, OnlyAMissingOrZeroLoginMarkPaysTheReward) {
    // `store` writes the login mark before the menu opens, and `coins` is the balance afterwards:
    // 1000 when the 500 was paid, 500 when not. A mark stored as text counts by its value if it is
    // a number, so "0" pays and "1" does not; "yes" is no number but is still a mark, so it pays
    // nothing.
    struct Case {
        std::function<void(engine::Preferences&)> store;
        int coins;
    } cases[] = {
        {[](engine::Preferences&) {}, 1000},
        {[](engine::Preferences& p) { p.SetInt(keys::kFirstTimeLogin, 0); }, 1000},
        {[](engine::Preferences& p) { p.SetString(keys::kFirstTimeLogin, "0"); }, 1000},
        {[](engine::Preferences& p) { p.SetInt(keys::kFirstTimeLogin, 1); }, 500},
        {[](engine::Preferences& p) { p.SetString(keys::kFirstTimeLogin, "1"); }, 500},
        {[](engine::Preferences& p) { p.SetString(keys::kFirstTimeLogin, "yes"); }, 500},
        {[](engine::Preferences& p) { p.SetFloat(keys::kFirstTimeLogin, 1.0f); }, 500},
        {[](engine::Preferences& p) { p.SetInt(keys::kFirstTimeLogin, -3); }, 500},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        // The data directory is emptied so that neither the mark nor the balance of the previous
        // case reaches this one; a saved 1000 would spoil the next expectation.
        for (const auto& e : std::filesystem::directory_iterator(platform().dataDir))
            std::filesystem::remove_all(e.path());
        RestartWorld();
        // The mark goes in after the restart, because Prefs() belongs to the current world, and
        // before OpenMenu, because the menu has to find it there.
        c.store(Prefs());
        game::XMLData* data = OpenMenu();
        StepSeconds(2);
        EXPECT_EQ(data->coins, c.coins);
    }
}

TEST_F(MainMenuTest, AFirstVisitShorterThanTheWaitPaysNothingAndTheNextVisitDoes) {
    game::XMLData* data = OpenMenu();
    // The panel closes 1.2 s in, short of the 1.75 s wait. The 2 s that follow would carry a wait
    // that was still running well past it, so the unchanged 500 shows that closing the panel ends
    // the wait.
    StepSeconds(1.0f);
    menu->GetObject().SetActive(false);  // the panel goes away (another panel opened)
    StepSeconds(2);
    EXPECT_EQ(data->coins, 500);
    // The mark is stored only together with the payment. Were it written when the panel opens, a
    // visit cut short would lose the reward for good.
    EXPECT_FALSE(Prefs().HasKey(keys::kFirstTimeLogin));
    EXPECT_FALSE(chat->chatParentObject->ActiveSelf());

    OpenMenu();
    StepSeconds(2);
    EXPECT_EQ(data->coins, 1000);
}

// A hand-edited volume (1.5, NaN, infinity) reached the mixer as it was; it is brought into
// 0 to 1 now, and said once.
TEST_F(MainMenuTest, TheMixerGetsTheStoredVolumesWithinRangeAndOneWhenNoneWereStored) {
    OpenMenu();
    EXPECT_FLOAT_EQ(Parameter(*mixer, game::kMusicVolumeParameter), 1.0f);
    EXPECT_FLOAT_EQ(Parameter(*mixer, game::kSoundVolumeParameter), 1.0f);

    // `heard` is what the mixer should get and `said` whether a warning is logged. Values beyond
    // either end go to the nearer one, so 1.5 gives 1 and -0.5 gives 0, while NaN, which has no
    // nearer end, gives the default of 1. The ends themselves are valid and cause no warning.
    struct Case {
        float stored, heard;
        bool said;
    } cases[] = {{0.25f, 0.25f, false},   {0.0f, 0.0f, false}, {1.5f, 1.0f, true},
                 {-0.5f, 0.0f, true},     {NAN, 1.0f, true},   {INFINITY, 1.0f, true},
                 {-INFINITY, 0.0f, true}, {1e30f, 1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Music keeps a valid 0.25 in every case, which shows that a bad sound volume does not
        // spill over to the other parameter.
        Prefs().SetFloat(keys::kMusicSFXValue, 0.25f);
        Prefs().SetFloat(keys::kSoundSFXValue, c.stored);
        // A new capture for each case, made before the menu opens, keeps an earlier case's warning
        // from counting for this one.
        engine::LogCapture log;
        OpenMenu();
        EXPECT_FLOAT_EQ(Parameter(*mixer, game::kMusicVolumeParameter), 0.25f);
        EXPECT_FLOAT_EQ(Parameter(*mixer, game::kSoundVolumeParameter), c.heard);
        EXPECT_EQ(log.Contains("preferences: SoundSFXValue holds"), c.said);
    }
}

TEST_F(MainMenuTest, TheNameAppearsAfterASecondAndFollowsTheNamePanel) {
    game::XMLData* data = OpenMenu();
    data->nameOfPlayer = "Ada";
    // With the 0.2 s of loading this is 1.25 s after opening, past the one second the label waits.
    StepSeconds(1.05f);
    EXPECT_EQ(menu->mainMenuPlayerName->text, "Ada");

    Object* panel = world().CreateObject("Name Panel");
    auto* names = panel->AddComponent<game::PlayerNameUIHandler>();
    names->iField = panel->AddComponent<engine::ui::InputField>();
    names->mainMenuUiHandler = menu;
    names->iField->SetText("Grace");
    // One call carries the field's text both into the player data and onto the menu's label. No
    // step follows, so the label has to change within the call.
    names->UpdatePlayerName();
    EXPECT_EQ(data->nameOfPlayer, "Grace");
    EXPECT_EQ(menu->mainMenuPlayerName->text, "Grace");
    names->iField->SetText("");
    names->UpdatePlayerName();
    EXPECT_EQ(menu->mainMenuPlayerName->text, "PLAYER");
}

TEST_F(MainMenuTest, TheEquippedHeroStandsOnTheBaseAndStaysWithoutPlayerData) {
    game::XMLData* data = OpenMenu();
    for (int i = 0; i < 3; ++i) {
        auto record = std::make_shared<game::HerosBasicData>();
        record->isPurchased = true;
        // Heroes and records are matched by index, so equipping only record 2 must pick
        // mainMenuPlayers[2]. The last one is used because a fallback to the first hero would then
        // fail the test.
        record->isHeroEquipped = i == 2;
        data->heroBasicData.push_back(record);
    }
    // The records were added after the menu had opened, so the choice has to be made again by
    // hand.
    menu->ShowPlayer();
    EXPECT_EQ(menu->activeObject.Get(), menu->mainMenuPlayers[2].Get());
    EXPECT_FALSE(menu->mainMenuPlayers[0]->ActiveSelf());
    EXPECT_TRUE(menu->mainMenuPlayers[2]->ActiveSelf());
    EXPECT_EQ(menu->mainMenuPlayers[2]->GetTransform().Position(), engine::Vector3(3, 0, 5));

    // The step lets the destruction finish, so that ShowPlayer really runs without player data.
    world().Destroy(&data->GetObject());
    Step();
    // The hero is hidden first; otherwise it would still be active from before and the last check
    // would pass even if ShowPlayer did nothing.
    menu->mainMenuPlayers[2]->SetActive(false);
    menu->ShowPlayer();  // no player data: the previous choice again
    EXPECT_TRUE(menu->mainMenuPlayers[2]->ActiveSelf());
}

// Takes the mixer and the preferences from MainMenuTest but loads a scene of its own with just the
// settings panel. `menu` and `chat` therefore stay null in these tests.
class SettingsTest : public MainMenuTest {
  protected:
    void OpenSettings() {
        LoadScene("Settings", [&](engine::World& w) {
            Object* panel = w.CreateObject("Settings Panel");
            settings = panel->AddComponent<game::SettingsHandler>();
            settings->mixer = mixer;
            auto slider = [&](const char* name) {
                auto* s = w.CreateObject(name, panel)->AddComponent<engine::ui::Slider>();
                return s;
            };
            settings->musicSlider = slider("Music");
            settings->soundSlider = slider("Sound");
            settings->sensitivitySlider = slider("Sensitivity");
            // The look speed runs from 1 to 10, the same range LookSpeedScale holds a stored value
            // to. The two volume sliders keep the slider's own default range.
            settings->sensitivitySlider->minValue = 1;
            settings->sensitivitySlider->maxValue = 10;
        });
    }
    game::SettingsHandler* settings = nullptr;
};

TEST_F(SettingsTest, OpeningShowsTheStoredVolumesOnSlidersAndMixer) {
    // Only music is stored, and before the panel opens, so one test covers both a stored volume
    // and the default of 1 for a missing one.
    Prefs().SetFloat(keys::kMusicSFXValue, 0.3f);
    OpenSettings();
    EXPECT_FLOAT_EQ(settings->musicSlider->Value(), 0.3f);
    EXPECT_FLOAT_EQ(settings->soundSlider->Value(), 1.0f);
    EXPECT_FLOAT_EQ(Parameter(*mixer, game::kMusicVolumeParameter), 0.3f);
    EXPECT_FLOAT_EQ(Parameter(*mixer, game::kSoundVolumeParameter), 1.0f);
}

TEST_F(SettingsTest, SlidersStoreTheirValueAndDriveTheMixer) {
    OpenSettings();
    settings->musicSlider->SetValue(0.4f);
    // This overload takes the slider and stores its value as the new volume; the one that takes a
    // float adds a step instead.
    settings->SetMusicValue(*settings->musicSlider);
    settings->soundSlider->SetValue(0.7f);
    settings->SetSoundValue(*settings->soundSlider);
    settings->sensitivitySlider->SetValue(6);
    settings->SetSensitivityValue(*settings->sensitivitySlider);
    EXPECT_FLOAT_EQ(Prefs().GetFloat(keys::kMusicSFXValue), 0.4f);
    EXPECT_FLOAT_EQ(Prefs().GetFloat(keys::kSoundSFXValue), 0.7f);
    EXPECT_FLOAT_EQ(Prefs().GetFloat(keys::kSensitivityValue), 6.0f);
    EXPECT_FLOAT_EQ(Parameter(*mixer, game::kMusicVolumeParameter), 0.4f);
    EXPECT_FLOAT_EQ(Parameter(*mixer, game::kSoundVolumeParameter), 0.7f);
    // SensitivityValue gives the slider's own 6, not the factor of 2 that LookSpeedScale makes of
    // it.
    EXPECT_FLOAT_EQ(settings->SensitivityValue(), 6.0f);
}

TEST_F(SettingsTest, VolumeStepsStayWithinZeroAndOne) {
    OpenSettings();
    // `want` is the volume after `times` steps: 0.5 less 0.1 three times is 0.2, and 0.9 plus 0.25
    // would be 1.15 but stops at 1 and stays there. NaN plus 0.1 is still NaN and ends at 0,
    // unlike a stored NaN, which the main menu turns into 1.
    struct Case {
        float start, step;
        int times;
        float want;
    } cases[] = {
        {0.5f, -0.1f, 3, 0.2f}, {0.2f, -0.3f, 4, 0.0f}, {0.9f, 0.25f, 5, 1.0f},
        {1.0f, 0.1f, 1, 1.0f},  {0.0f, -0.1f, 2, 0.0f}, {NAN, 0.1f, 1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.times << " x " << c.step);
        // The names are easily mixed up: MusicValue(x) sets the volume, MusicValue() reads it, and
        // SetMusicValue(step) changes it by a step.
        settings->MusicValue(c.start);
        settings->SoundValue(c.start);
        for (int i = 0; i < c.times; ++i) {
            settings->SetMusicValue(c.step);
            settings->SetSoundValue(c.step);
        }
        // Repeated float steps do not land exactly on 0.2, hence the tolerance.
        EXPECT_NEAR(settings->MusicValue(), c.want, 1e-6f);
        EXPECT_NEAR(settings->SoundValue(), c.want, 1e-6f);
        EXPECT_NEAR(Parameter(*mixer, game::kMusicVolumeParameter), c.want, 1e-6f);
        EXPECT_NEAR(Parameter(*mixer, game::kSoundVolumeParameter), c.want, 1e-6f);
    }
}

TEST_F(SettingsTest, TheStoredLookSpeedScalesTheLookAndAHandEditedOneIsHeldToTheRange) {
    // The scale is the look speed divided by 3, so 3 leaves the look as it is and 6 doubles it.
    // The speed is first held to 1 to 10: 0.2 becomes 1 and gives 1/3, 50 becomes 10 and gives
    // 10/3. NaN counts as 3, and each corrected value is warned about.
    struct Case {
        float stored;
        float scale;
        bool warned;
    } cases[] = {{3, 1, false},          {6, 2, false},          {1, 1.0f / 3, false},
                 {10, 10.0f / 3, false}, {0.2f, 1.0f / 3, true}, {50, 10.0f / 3, true},
                 {-4, 1.0f / 3, true},   {NAN, 1, true}};
    // This has to come before the loop, which stores a value. LookSpeedScale is static and needs
    // only the preferences, so no settings panel is opened here.
    EXPECT_FLOAT_EQ(game::SettingsHandler::LookSpeedScale(Prefs()), 1.0f);  // nothing stored
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs().SetFloat(keys::kSensitivityValue, c.stored);
        engine::LogCapture log;
        EXPECT_FLOAT_EQ(game::SettingsHandler::LookSpeedScale(Prefs()), c.scale);
        EXPECT_EQ(log.Contains("menus: the stored look speed"), c.warned);
    }
}

}  // namespace
