// UI slider: a value between a minimum and a maximum, set from code or by dragging along
// the slider's rectangle, with listeners told of every change.
#pragma once

#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    UIEvent<float> onValueChanged;

    float Value() const { return value_; }
    // Clamped to the range (rounded when wholeNumbers); listeners hear only real changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& eventData) override { FollowPointer(eventData); }
    void OnDrag(PointerEventData& eventData) override { FollowPointer(eventData); }

  private:
    void Set(float value, bool notify);
    void FollowPointer(const PointerEventData& eventData);
    float value_ = 0.0f;
};

}  // namespace engine::ui
