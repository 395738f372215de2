#include "game/menus/loading_panel_handler.h"

#include "engine/math.h"
#include "engine/time.h"
#include "engine/ui/image.h"

namespace game {

void LoadingPanelHandler::OnEnable() {}

void LoadingPanelHandler::OnUpdate() {
    engine::ui::Image* bar = loadingBarImage.Get();
    if (!bar) return;
    // Lands on exactly 1 rather than creeping toward it.
    bar->SetFillAmount(
        engine::mathf::MoveTowards(bar->FillAmount(), 1.0f, fillSpeed * engine::Time::deltaTime()));
}

void LoadingPanelHandler::OnDisable() {}

}  // namespace game
