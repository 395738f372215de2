// The root of a UI: maps canvas units to screen pixels, scaling with the screen against a
// reference resolution, and orders canvases for drawing and pointer hits.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
  public:
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080};
    // 0 matches the width, 1 the height, in between a logarithmic blend of the two.
    float matchWidthOrHeight = 0.5f;
    float constantScale = 1.0f;  // for ConstantPixelSize
    // Higher orders draw on top and take pointer hits first.
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    Vector2 ScreenSize() const;
    // The canvas's own rectangle in canvas units (the screen divided by the scale).
    Rect CanvasRect() const;
};

}  // namespace engine::ui
