// UI scrollbar: a scroll position from 0 to 1 (values outside are clamped) with a handle
// size, and listeners told of every change.
#pragma once

#include "engine/math.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

class Scrollbar : public Selectable {
  public:
    UIEvent<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float value) {
        value = value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;  // NaN reads as 0
        if (value == value_) return;
        value_ = value;
        onValueChanged.Invoke(value_);
    }
    float Size() const { return size_; }
    void SetSize(float size) { size_ = mathf::Clamp01(size); }

  private:
    float value_ = 0.0f;
    float size_ = 0.2f;
};

}  // namespace engine::ui
