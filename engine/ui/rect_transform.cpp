/*
 * Resolves anchored rectangles into screen pixels. Place recurses up to the nearest enabled
 * canvas, or to the top of the tree, and on the way back computes each object's rectangle in its
 * parent's layout space along with the mapping its children use. ScreenRectOf applies that mapping
 * to the rectangle's corners. Of the plain Transform only the local scale takes part, not its
 * position or rotation. Nothing is cached, so every query repeats the walk.
 */
#include "engine/ui/rect_transform.h"

#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/world.h"

namespace engine::ui {

namespace {

// Screen = offset + scale * layout, for the layout space an object's children live in.
struct Mapping {
    Vector2 offset;
    Vector2 scale{1, 1};
    Vector2 Apply(Vector2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
};

struct Placement {
    Rect rect;         // in the parent's layout space
    Mapping mapping;   // the parent's
    Mapping children;  // for this object's children
};

Placement Place(const Object& o) {
    Placement out;
    if (const Canvas* canvas = o.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
        // A canvas starts a new layout space covering the screen.
        const float s = canvas->ScaleFactor();
        // Parents, anchors and local scale are all ignored for a canvas, so a nested one covers
        // the whole screen too.
        out.rect = canvas->CanvasRect();
        out.mapping = {{0, 0}, {s, s}};
        out.children = out.mapping;
        return out;
    }
    Rect parentRect;
    Mapping parentMapping;
    if (const Transform* p = o.GetTransform().Parent()) {
        const Placement parent = Place(p->GetObject());
        parentRect = parent.rect;
        parentMapping = parent.children;
    } else {
        const World* w = World::Current();
        const float sw = w ? static_cast<float>(w->GetPlatform().ScreenWidth()) : 0.0f;
        const float sh = w ? static_cast<float>(w->GetPlatform().ScreenHeight()) : 0.0f;
        parentRect = {0, 0, sw, sh};
    }
    out.mapping = parentMapping;
    const RectTransform* rt = o.GetComponent<RectTransform>();
    // An object without a RectTransform fills its parent's rectangle, so plain grouping objects do
    // not disturb the layout below them.
    out.rect = rt ? rt->LocalRect(parentRect) : parentRect;
    // Local scale turns about the pivot.
    const Vector3 s3 = o.GetTransform().LocalScale();
    const Vector2 pivotFraction = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    const Vector2 pivot{out.rect.x + out.rect.width * pivotFraction.x,
                        out.rect.y + out.rect.height * pivotFraction.y};
    // child layout point q maps to parent layout pivot + s * (q - pivot)
    const Vector2 base = parentMapping.Apply(pivot);
    out.children.scale = {parentMapping.scale.x * s3.x, parentMapping.scale.y * s3.y};
    // The offset keeps the pivot fixed on screen. With an unscaled parent, a pivot at 100 and
    // local scale 2, the offset is 100 - 200 = -100, so 100 stays at 100 and 150 moves to 200.
    out.children.offset = {base.x - out.children.scale.x * pivot.x,
                           base.y - out.children.scale.y * pivot.y};
    return out;
}

}  // namespace

// The offsets are the distances of the rectangle's corners from the anchor corners. Position 10,
// size 100 and pivot 0.5 give -40 here and 60 for OffsetMax.
Vector2 RectTransform::OffsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
            anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    // The opposite edge is read before any field changes, so it stays put. From offsets -40 and
    // 60, setting the minimum to 0 gives size 60 and position 30, and the maximum is still 60.
    const Vector2 max = OffsetMax();
    sizeDelta = max - offset;
    anchoredPosition = {offset.x + sizeDelta.x * pivot.x, offset.y + sizeDelta.y * pivot.y};
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 min = OffsetMin();
    sizeDelta = offset - min;
    anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

Rect RectTransform::LocalRect(Rect parent) const {
    const Vector2 aMin{parent.x + parent.width * anchorMin.x,
                       parent.y + parent.height * anchorMin.y};
    const Vector2 aMax{parent.x + parent.width * anchorMax.x,
                       parent.y + parent.height * anchorMax.y};
    // sizeDelta is added to the anchor span. Stretched over a parent 800 wide, -20 gives width
    // 780, which a centred pivot places at x = 10. When the anchors coincide the span is 0 and
    // sizeDelta is the size itself.
    const Vector2 size = (aMax - aMin) + sizeDelta;
    const Vector2 pivotPos{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
                           aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
    return {pivotPos.x - size.x * pivot.x, pivotPos.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
    return ScreenRectOf(GetObject());
}

Rect ScreenRectOf(const Object& object) {
    const Placement p = Place(object);
    // The own rectangle, scaled about its pivot, is what the children's mapping describes.
    const Vector2 a = p.children.Apply(p.rect.Min());
    const Vector2 b = p.children.Apply(p.rect.Max());
    // A negative scale swaps the corners, so they are sorted to keep width and height from going
    // negative.
    const Vector2 mn = Vector2{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Vector2 mx = Vector2{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

}  // namespace engine::ui
