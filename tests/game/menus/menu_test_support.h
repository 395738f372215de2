// What the menu and in-level screen tests share: a world with the player data loaded, and a
// rate prompt that only counts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/world.h"
#include "game/progress/xml_data.h"
#include "sdk/rate_prompt/rate_prompt.h"
#include "tests/support/world_fixture.h"

namespace testing_support {

class CountingRatePrompt : public sdk::rate_prompt::RatePromptService {
  public:
    bool mayShow = true;
    int shown = 0;
    bool MayShow() const override { return mayShow; }
    void Show() override { ++shown; }
    bool IsShowing() const override { return false; }
};

class MenuTest : public WorldTest {
  protected:
    // A scene holding the player data (and whatever `build` adds), run past the data's
    // start-up so the save is read; then `unlockLevels` as given. A later scene's copy of
    // the data gives way to the first, which is returned.
    game::XMLData* LoadWithPlayerData(const std::function<void(engine::World&)>& build = {},
                                      int32_t unlockLevels = 1) {
        // Kept by value: a screen may reload the scene later.
        LoadScene("Menu Test " + std::to_string(++scenes_), [build](engine::World& w) {
            w.CreateObject("Player Data")->AddComponent<game::XMLData>();
            if (build) build(w);
        });
        StepSeconds(0.2f);
        game::XMLData* data = game::XMLData::instance.Get();
        data->unlockLevels = unlockLevels;
        return data;
    }

  private:
    int scenes_ = 0;
};

}  // namespace testing_support
