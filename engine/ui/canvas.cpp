/*
 * Computes how many screen pixels one canvas unit covers and, from that, the canvas size in its
 * own units. Without a world the reference resolution stands in for the screen.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"

namespace engine::ui {

Vector2 Canvas::ScreenSize() const {
    if (World* w = World::Current())
        return {static_cast<float>(std::max(1, w->GetPlatform().ScreenWidth())),
                static_cast<float>(std::max(1, w->GetPlatform().ScreenHeight()))};
    return referenceResolution;
}

float Canvas::ScaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScale > 0 ? constantScale : 1.0f;
    const Vector2 screen = ScreenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms makes doubling and halving cancel out. A 3840x540 screen against
    // 1920x1080 gives w = 1 and h = -1, so a match of 0.5 yields scale 1.
    return std::exp2(mathf::LerpUnclamped(w, h, mathf::Clamp01(matchWidthOrHeight)));
}

Rect Canvas::CanvasRect() const {
    const Vector2 size = ScreenSize() / ScaleFactor();
    return {0, 0, size.x, size.y};
}

}  // namespace engine::ui
