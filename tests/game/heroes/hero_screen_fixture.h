// What the hero screen tests share: the main-menu stand-in with the player data on the
// shipped catalogues, the hero-selection screen (closed) with every widget it drives, a
// counting rate prompt, and a "GamePlay" scene to load.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/heroes/hero_selection_ui_handler.h"
#include "game/heroes/heros_handler.h"
#include "game/heroes/player_guns_handler.h"
#include "game/progress/save_load.h"
#include "game/progress/scene_names.h"
#include "tests/game/menus/menu_test_support.h"

namespace testing_support {

// Tests call Build first, then Open; SetUp prepares only the prompt and the scene to load. The
// data and screen pointers are set by Build and go stale at StartOver, until the next Build.
class HeroScreenTest : public WorldTest {
  protected:
    // Valid positions are 0 to 9, so 10 is the first one past the end.
    static constexpr int kHeroes = 10;

    void SetUp() override {
        WorldTest::SetUp();
        Prepare();
    }
    // A new run from a first start: no save file, the catalogue as shipped.
    void StartOver() {
        RestartWorld();
        // The file has to go before the next Build, or the player data could start from the
        // previous run's save. A missing file is no error here.
        std::filesystem::remove(platform().dataDir.string() + game::SaveLoad::kFileName);
        // The new world needs its scene registered again, and a fresh prompt starts its count of
        // showings from zero.
        Prepare();
    }

    // The scene, run past the player data's start-up; `extra` adds to it.
    void Build(int32_t unlockLevels = 1,
               const std::function<void(engine::World&)>& extra = nullptr) {
        LoadScene("Hero Test", [this, extra](engine::World& w) {
            auto* store = w.CreateObject("Player Data")->AddComponent<game::XMLData>();
            // The catalogues are assigned while the scene is built, so they are in place when the
            // steps below run the start-up.
            store->heroHandler = &Heroes();
            store->playerSelectionHandler = &game::PlayerGunsHandler::Shipped();
            BuildScreen(w);
            if (extra) extra(w);
        });
        StepSeconds(0.2f);
        data = game::XMLData::instance.Get();
        // Set after the start-up, so that loading the player data cannot overwrite the value the
        // test asked for.
        data->unlockLevels = unlockLevels;
    }
    static game::HerosHandler& Heroes() { return game::HerosHandler::Shipped(); }
    // Positions count from zero, so Hero_4 is at position 3. The position is not checked, and the
    // reference leads into the shared catalogue, so changes last beyond the call.
    game::HeroData& Entry(int position) {
        return Heroes().herosData[static_cast<size_t>(position)];
    }

    void Open() {
        // Drops earlier sounds, so that Played then reports only what was played from the opening
        // on.
        engine::AudioQueue::Drain();
        screen->GetObject().SetActive(true);
    }
    void Close() { screen->GetObject().SetActive(false); }
    // An unset reference counts as not shown.
    bool Shown(const engine::Ref<engine::Object>& o) const { return o && o->ActiveSelf(); }
    bool PlayShown() const { return screen->playButton->GetObject().ActiveSelf(); }
    // Names of the clips played since the last call.
    std::vector<std::string> Played() {
        std::vector<std::string> names;
        // Draining empties the queue, so tests also call this just to discard sounds they do not
        // care about.
        for (const auto& sound : engine::AudioQueue::Drain()) names.push_back(sound.clip->name);
        return names;
    }
    game::DataSavedInXML OnDisk() {
        // Needs a save file to exist already, since the result is used unchecked. The record is a
        // copy, apart from the live data.
        return *game::SaveLoad::ReadRecord(platform().dataDir.string() + game::SaveLoad::kFileName);
    }
    // The one active object of a list, or -1 (or -2 for several).
    static int OnlyActive(const std::vector<engine::Ref<engine::Object>>& list) {
        int found = -1;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]->ActiveSelf()) continue;
            // Stops at the second active entry: with 0 and 2 active the answer is -2, with only 2
            // active it is 2.
            if (found != -1) return -2;
            found = static_cast<int>(i);
        }
        return found;
    }

    game::XMLData* data = nullptr;
    game::HeroSelectionUiHandler* screen = nullptr;
    CountingRatePrompt* ratePrompt = nullptr;

  private:
    void Prepare() {
        auto prompt = std::make_unique<CountingRatePrompt>();
        // Taken before the move, because the installed prompt is owned elsewhere from then on.
        ratePrompt = prompt.get();
        sdk::rate_prompt::InstallRatePrompt(std::move(prompt));
        world().RegisterScene(game::kGamePlayScene,
                              [](engine::World& w) { w.CreateObject("Level"); });
    }
    void BuildScreen(engine::World& w) {
        engine::Object* panel = w.CreateObject("Hero Selection");
        // Switched off before the component is added, so the screen does not open until a test
        // calls Open.
        panel->SetActive(false);
        screen = panel->AddComponent<game::HeroSelectionUiHandler>();
        screen->heroHandler = &Heroes();
        auto child = [&](const std::string& name) { return w.CreateObject(name, panel); };
        auto image = [&](const std::string& name) {
            return child(name)->AddComponent<engine::ui::Image>();
        };
        auto text = [&](const std::string& name) {
            return child(name)->AddComponent<engine::ui::Text>();
        };
        screen->playButton = child("Play")->AddComponent<engine::ui::Button>();
        screen->enableObject = w.CreateObject("Preview Stage");
        // Starts off and outside the panel, so a test can see the screen itself turn it on and
        // off.
        screen->enableObject->SetActive(false);
        screen->strengthImage = image("Strength");
        screen->staminaImage = image("Stamina");
        screen->healthImage = image("Health");
        screen->potentialImage = image("Potential");
        screen->lockImage = image("Lock");
        screen->buyCoinsText = text("Price");
        screen->buyButton = child("Buy");
        screen->selectButton = child("Select");
        screen->congratulationPanel = child("Congratulations");
        screen->noCurrencyObject = child("No Currency");
        screen->noCurrencyObject->SetActive(false);
        screen->noCurrencyText = text("No Currency Text");
        screen->buyEffect = child("Buy Effect");
        screen->loadingPanel = w.CreateObject("Loading");
        screen->loadingPanel->SetActive(false);
        // Beside the panel: a source inside it would not be on yet when the screen opens.
        screen->playerAudioSource = w.CreateObject("Voice")->AddComponent<engine::AudioSource>();
        // The same index ties a hero's model, highlighter, side button and voice together across
        // the four lists.
        for (int i = 0; i < kHeroes; ++i) {
            const std::string n = std::to_string(i);
            screen->allHeros.emplace_back(w.CreateObject("Model " + n));
            screen->allhighlighters.emplace_back(child("Highlighter " + n));
            screen->allsideButtons.emplace_back(child("Side " + n));
            auto clip = std::make_shared<engine::AudioClip>();
            // Played returns these names, so "Voice 3" identifies the hero at position 3.
            clip->name = "Voice " + n;
            clip->samples.assign(100, 0.0f);
            screen->heroSounds.push_back(clip);
        }
    }
};

}  // namespace testing_support
