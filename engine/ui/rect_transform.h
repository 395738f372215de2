// UI layout: a rectangle placed in its parent's rectangle by anchors, a pivot, a size and
// offsets, as on a canvas that scales with the screen. Screen rectangles are in pixels from
// the bottom-left corner, the same space as pointer positions.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace engine {
class Object;
}

namespace engine::ui {

class RectTransform : public Component {
  public:
    // Fractions of the parent's rectangle the corners are tied to.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // The point (fractions of the own rectangle) that anchoredPosition places and that
    // scaling turns about.
    Vector2 pivot{0.5f, 0.5f};
    // Pivot offset from the anchors' reference point, in canvas units.
    Vector2 anchoredPosition;
    // Size minus the anchors' span (the size itself when both anchors coincide).
    Vector2 sizeDelta{100, 100};

    // Lower-left and upper-right corners relative to their anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);
    // Anchors at the parent's corners with zero offsets: fills the parent.
    void Stretch();

    // The rectangle in the parent's layout space (canvas units, unscaled).
    Rect LocalRect(Rect parent) const;
    // On the screen, after every canvas scale and local scale above it.
    Rect ScreenRect() const;
};

// The screen rectangle of any object under a canvas; an object without a RectTransform
// covers its parent's rectangle. Outside any canvas, the parent space is the screen.
Rect ScreenRectOf(const Object& object);

}  // namespace engine::ui
