/*
 * On the frame the back button goes down, tries the buttons in list order and presses the first
 * that is active, interactable and reachable at its centre.
 */
#include "look/back_key.h"

#include "engine/input.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace look {

void BackKey::OnUpdate() {
    if (!engine::Input::GetButtonDown(engine::kBackButton)) return;
    for (const engine::Ref<engine::ui::Button>& ref : buttons) {
        engine::ui::Button* button = ref.Get();
        if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) continue;
        engine::Object& o = button->GetObject();
        if (!engine::ui::EventSystem::IsReachable(o, engine::ui::ScreenRectOf(o).Center()))
            continue;
        // Taken only once a button qualifies; with none reachable the key-down is left untaken.
        engine::Input::TakeButtonDown(engine::kBackButton);
        button->Press();
        return;
    }
}

}  // namespace look
