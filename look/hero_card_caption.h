// What the hero screens show in words beside what their components fill: the hero card's
// name, state and stat numbers for the entry the card shows, the level about to be played,
// and the gun catalogue's ownership and prices in the store.
#pragma once

#include <array>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {
class Object;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {
class HeroSelectionUiHandler;
class PlayerGunsHandler;
struct HeroData;
}  // namespace game

namespace look {

class HeroCardCaption : public engine::Component {
  public:
    engine::Ref<game::HeroSelectionUiHandler> screen;
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::ui::Text> nameText;
    engine::Ref<engine::ui::Text> stateText;
    // Strength, stamina, health and potential.
    std::array<engine::Ref<engine::ui::Text>, 4> statTexts;

  protected:
    void OnEnable() override;
    void OnLateUpdate() override;

  private:
    // What the texts show now: rewritten only when the card's entry or its state changes.
    const game::HeroData* shown_ = nullptr;
    bool owned_ = false, equipped_ = false;
};

class GunCatalogueList : public engine::Component {
  public:
    // One row per gun, in catalogue order: the owned mark, or the prices.
    struct GunRow {
        engine::Ref<engine::Object> ownedMark;
        engine::Ref<engine::Object> prices;
        engine::Ref<engine::ui::Text> coinsText;
        engine::Ref<engine::ui::Text> goldText;
    };
    game::PlayerGunsHandler* guns = nullptr;  // the catalogue lives for the whole run
    std::vector<GunRow> rows;

  protected:
    void OnEnable() override;
};

}  // namespace look
