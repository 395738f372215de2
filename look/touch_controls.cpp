/*
 * Turns pointer events on screen widgets into button and axis values: the button and joystick
 * write when an event arrives, while the look area keeps the event and copies its delta at each
 * update until the pointer lifts.
 */
#include "look/touch_controls.h"

#include "engine/input.h"

namespace look {

void VirtualButton::OnPointerDown(engine::ui::PointerEventData&) {
    engine::Input::SetButton(buttonName, true);
}
void VirtualButton::OnPointerUp(engine::ui::PointerEventData&) {
    engine::Input::SetButton(buttonName, false);
}
// Lets go of the button even when no pointer-up follows, which would otherwise leave it held.
void VirtualButton::OnDisable() {
    engine::Input::SetButton(buttonName, false);
}

void VirtualJoystick::OnPointerDown(engine::ui::PointerEventData& eventData) {
    origin_ = eventData.position;
    Write({});
}
void VirtualJoystick::OnPointerUp(engine::ui::PointerEventData&) {
    Write({});
}
void VirtualJoystick::OnDrag(engine::ui::PointerEventData& eventData) {
    // With a radius of 80, a drag of 40 pixels to the right gives 0.5; a radius of zero or less
    // divides by 1.
    Write((eventData.position - origin_) / (radius > 0 ? radius : 1));
}
void VirtualJoystick::OnDisable() {
    Write({});
}
void VirtualJoystick::Write(engine::Vector2 value) const {
    engine::Input::SetAxis(axisX, value.x);
    engine::Input::SetAxis(axisY, value.y);
}

void LookAxes::OnPointerDown(engine::ui::PointerEventData& eventData) {
    pointer_ = eventData.weak_from_this().lock();
}
void LookAxes::OnPointerUp(engine::ui::PointerEventData&) {
    pointer_.reset();
    engine::Input::SetAxis(game::kLookXAxis, 0);
    engine::Input::SetAxis(game::kLookYAxis, 0);
}
void LookAxes::OnUpdate() {
    if (!pointer_) return;
    engine::Input::SetAxis(game::kLookXAxis, pointer_->delta.x * pixelsToAxis);
    engine::Input::SetAxis(game::kLookYAxis, pointer_->delta.y * pixelsToAxis);
}
void LookAxes::OnDisable() {
    pointer_.reset();
}

}  // namespace look
