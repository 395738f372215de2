// Drawn UI elements: the base of texts and images, with a colour and whether the element
// takes pointer hits (raycastTarget).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class World;
}

namespace engine::ui {

class Canvas;

class Graphic : public Component {
  public:
    Color color = Color::White();
    // False lets pointer hits pass through to what lies below.
    bool raycastTarget = true;

    Rect ScreenRect() const;
    // The nearest enabled canvas above (or on) this object; null outside any canvas.
    Canvas* GetCanvas() const;
};

// Every live, enabled graphic under an enabled canvas, in drawing order (bottom first):
// canvases by sorting order, then parents before children and siblings in order.
std::vector<Graphic*> GraphicsInDrawOrder();

// Screen pixels along the bottom and top edges that an opaque image (plain colour, no
// picture, on a drawn canvas) covers from one side of a screen of `screen` pixels to the
// other, as an ad banner does: what lies behind need not be drawn.
struct EdgeCover {
    float bottom = 0, top = 0;
};
EdgeCover OpaqueEdgeCover(const World& world, Vector2 screen);

}  // namespace engine::ui
