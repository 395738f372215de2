// UI image: a sprite tinted by a colour, optionally shown only in part (a fill bar or a
// radial timer) by its fill amount.
#pragma once

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
  public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // which edge or corner the fill starts from
    bool fillClockwise = true;
    bool preserveAspect = false;

    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN counts as 0.
    void SetFillAmount(float amount) { fillAmount_ = amount > 0 ? (amount < 1 ? amount : 1) : 0; }

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
