/*
 * Reports the store's opening to analytics and switches its tabs by closing them all before
 * opening the one the pressed button names.
 */
#include "game/heroes/store_ui_handler.h"

#include "engine/object.h"
#include "engine/ui/image.h"
#include "game/ads/ads_manager.h"
#include "game/heroes/store_buttons.h"

namespace game {

void StoreUiHandler::OnEnable() {
    if (auto* ads = MaxAndAdmob::Mediation::AdsManager::Instance())
        ads->UpdateAnalytics("store_opened", "store_opened", "opened");
}

void StoreUiHandler::OpenPanel(const StoreButtons& storeButtonsType) {
    struct Tab {
        StoreType type;
        engine::Ref<engine::Object> panel;
        engine::Ref<engine::ui::Image> picture;
    };
    // Ties each store type to its panel and picture; a new tab needs a row here, or its button
    // would only close the others.
    const Tab tabs[] = {{StoreType::Guns, gunsPanel, gunsButton},
                        {StoreType::Hero, heroPanel, heroButton},
                        {StoreType::GrenadePanel, grenadePanel, grenadeButton}};
    // A separate pass, so no two tabs are open together even briefly, and pressing the open tab's
    // button leaves it open.
    for (const Tab& tab : tabs) {
        if (engine::Object* panel = tab.panel.Get()) panel->SetActive(false);
        if (engine::ui::Image* picture = tab.picture.Get()) picture->sprite = normalSprite;
    }
    for (const Tab& tab : tabs) {
        if (tab.type != storeButtonsType.storeToOpen) continue;
        if (engine::Object* panel = tab.panel.Get()) panel->SetActive(true);
        if (engine::ui::Image* picture = tab.picture.Get()) picture->sprite = pressedSprite;
    }
}

}  // namespace game
