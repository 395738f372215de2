// The main menu's hero screens: the hero selection between the level selection and the
// level (hero card, stats, the heroes' row, the unlock panel), the store with its guns,
// heroes and grenades tabs, and the camera poses that frame each hero on the stand.
// Names the bots press are here.
#pragma once

#include <string>

namespace engine {
class Object;
}

namespace game {
class HerosHandler;
}

namespace content {

inline constexpr const char* kHeroSelectionPanelName = "Hero Selection Panel";
inline constexpr const char* kHeroPlayButton = "Hero Play Button";
inline constexpr const char* kHeroBuyButton = "Hero Buy Button";
inline constexpr const char* kHeroSelectButton = "Hero Select Button";
inline constexpr const char* kHeroCongratulationsPanel = "Hero Congratulations";
inline constexpr const char* kHeroCongratulationsButton = "Hero Congratulations Button";
// The hero at catalogue position `index` in the hero screen's row.
std::string HeroSideButtonName(int index);

class UiBuilder;

// What the hero screens are built around: the menu's canvas and loading panel, its camera,
// and the stand where the hero is shown (its position and turn).
struct HeroScreensSetting {
    engine::Object& canvas;
    engine::Object& loadingPanel;
    engine::Object& camera;
    engine::Object& stand;
};

struct HeroScreens {
    engine::Object* heroSelection = nullptr;  // closed, on the screen stack when opened
    engine::Object* store = nullptr;          // closed, on the screen stack when opened
};

// Without a catalogue (null `heroes`) the screens show no hero and play still works.
HeroScreens BuildHeroScreens(UiBuilder& ui, const HeroScreensSetting& setting,
                             game::HerosHandler* heroes);

// The main menu's way into the store, and its camera pose: the camera glides back to the
// menu's view whenever the main menu opens again.
void AddStoreEntryAndCameraHome(UiBuilder& ui, engine::Object& mainMenuPanel, engine::Object& store,
                                engine::Object& camera);

}  // namespace content
