// The hero screens' builder, shared by the files that build them (one file a panel): the
// hero selection and the unlock panel over it. Private to the main menu's hero screens.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "content/hero_screens.h"
#include "content/menu_art.h"
#include "content/menu_widgets.h"
#include "content/ui_builder.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace engine {
class Object;
class World;
namespace ui {
struct Sprite;
class Text;
}  // namespace ui
}  // namespace engine
namespace game {
class HeroSelectionUiHandler;
class HeroUnlockPanelHandler;
class HerosBuyButtonsType;
class HerosHandler;
class WrestlerSelectionCamera;
}  // namespace game
namespace look {
class HeroCardCaption;
}

namespace content::hero_screens {

using engine::Color;
using engine::Object;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using namespace engine::ui;
namespace art = menu_art;

// The unlock panel sits over the menu and its top bar, under the dialogs (500).
inline constexpr int kPopupCanvasOrder = 10;
inline constexpr int kPositions = 10;  // the hero screen's row
// The banner's strip and the menu's top bar under it take the top of the screen: the title
// runs along the top bar, between its back button and balances; the rest hangs below it.
inline constexpr float kCanvasHeight = 1080;
inline constexpr float kTopBarLine = -(kCanvasHeight * kBannerStripShare + 75);
inline constexpr float kBelowTopBar = kTopBarLine - 117;  // the store button's line
// The hero card, a little smaller than drawn, so it fits between the top bar and the row.
inline constexpr float kCardScale = 0.9f;
// The row of heroes along the bottom.
inline constexpr float kRowStep = 132;
inline constexpr float kSideButtonSize = 112;
// Where on screen the hero stands while the hero card fills the left: the camera aims this
// far to the hero's left (in world units) so the figure sits in the free right part.
inline constexpr float kAimLeftOfHero = 1.1f;
inline constexpr float kCameraDistance = 3.9f;
// Heights over the stand: the camera's eye, and the chest it looks at.
inline constexpr float kCameraHeight = 1.6f;
inline constexpr float kChestHeight = 1.05f;
// Each hero is framed from an angle of its own, so changing heroes swings the camera a
// little round the stand (degrees, catalogue order).
inline constexpr std::array<float, kPositions> kPoseAngles{-8, 7, -3, 11, -11, 4, -6, 9, -1, 13};
inline const char* const kStatNames[] = {"STRENGTH", "STAMINA", "HEALTH", "POTENTIAL"};
// The stand the hero steps onto, under the hero's feet.
inline constexpr float kPodiumRadius = 1.1f;
inline constexpr float kPodiumHeight = 0.3f;
inline constexpr Color kPodiumColor{0.92f, 0.94f, 0.97f, 1};

std::shared_ptr<Sprite> HeroPicture(const game::HerosHandler* heroes, int index);

// A button with an icon and a number on it: a price in coins or gold.
Text* PriceButton(UiBuilder& ui, const std::string& name, Object* parent, const Place& place,
                  Color color, Color iconColor, std::shared_ptr<Sprite> icon,
                  std::function<void()> onClick);

// How the hero card's unlock button and the unlock panel's own buttons reach each other
// once the scene is built: shared by the buttons' handlers, each part read while it lives.
struct UnlockPanelLink {
    engine::Ref<game::HeroSelectionUiHandler> screen;
    engine::Ref<game::HeroUnlockPanelHandler> unlock;
    engine::Ref<game::HerosBuyButtonsType> button;  // names the hero the panel is for
    engine::Ref<Object> panel;

    void Open() const;  // the panel for the hero on the card
    void Close() const;
};

class HeroScreensBuilder {
  public:
    HeroScreensBuilder(UiBuilder& ui, const HeroScreensSetting& setting, game::HerosHandler* heroes)
        : ui_(ui), world_(setting.canvas.GetWorld()), setting_(setting), heroes_(heroes) {}
    HeroScreens Build();

  private:
    void BuildStage(Object& panel);
    void BuildCameraPoses();
    void BuildCard(Object& panel);
    void BuildStats(Object& card);
    void BuildActions(Object& card);
    void BuildArrows(Object& panel);
    void BuildRow(Object& panel);
    void BuildMessages(Object& panel);
    void BuildUnlockPanel();

    UiBuilder& ui_;
    engine::World& world_;
    const HeroScreensSetting& setting_;
    game::HerosHandler* heroes_;
    game::HeroSelectionUiHandler* screen_ = nullptr;
    game::WrestlerSelectionCamera* rig_ = nullptr;
    look::HeroCardCaption* caption_ = nullptr;
    game::HeroUnlockPanelHandler* unlock_ = nullptr;
    std::shared_ptr<UnlockPanelLink> link_ = std::make_shared<UnlockPanelLink>();
    Object* store_ = nullptr;
};

}  // namespace content::hero_screens
