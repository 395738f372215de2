/*
 * Turns pointer positions and script values into one stored slider value. A pointer position
 * becomes a fraction of the slider's screen rectangle, then a value between minValue and maxValue,
 * and ends in Set, which stores it and tells the listeners.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Slider::Set(float value, bool notify) {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN equals nothing, so the unchanged test below could never stop it from being stored and
    // announced.
    if (std::isnan(value)) value = lo;
    value = mathf::Clamp(value, lo, hi);
    if (wholeNumbers) value = std::round(value);
    if (value == value_) return;
    value_ = value;
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(mathf::LerpUnclamped(minValue, maxValue, mathf::Clamp01(t)));
}

void Slider::FollowPointer(const PointerEventData& eventData) {
    if (!IsInteractable()) return;
    const Rect r = ScreenRectOf(GetObject());
    // A flat rectangle has no fraction to measure and would divide by zero.
    if (r.width <= 0 || r.height <= 0) return;
    const float x = (eventData.position.x - r.x) / r.width;
    const float y = (eventData.position.y - r.y) / r.height;
    switch (direction) {
        case SliderDirection::LeftToRight:
            SetNormalizedValue(x);
            break;
        case SliderDirection::RightToLeft:
            // Measured from the far edge: a pointer a quarter from the left gives 0.75.
            SetNormalizedValue(1 - x);
            break;
        case SliderDirection::BottomToTop:
            SetNormalizedValue(y);
            break;
        case SliderDirection::TopToBottom:
            SetNormalizedValue(1 - y);
            break;
    }
}

}  // namespace engine::ui
