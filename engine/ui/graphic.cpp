/*
 * Works out in which order UI graphics are drawn and how much of the screen's bottom and top edges
 * solid images hide. The ordering walks the object tree from each canvas that has no enabled
 * canvas above it, tags the graphics with a sort key and sorts them once all trees are gathered.
 * The edge cover does not use that order: it looks at images one by one and keeps the deepest
 * strip found.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <utility>

#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/world.h"

namespace engine::ui {

Rect Graphic::ScreenRect() const {
    return ScreenRectOf(GetObject());
}

Canvas* Graphic::GetCanvas() const {
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (Canvas* c = t->GetObject().GetComponent<Canvas>(); c && c->Enabled()) return c;
    return nullptr;
}

namespace {

using Keyed = std::pair<std::pair<int, int>, Graphic*>;  // (canvas order, tree order)

// canvasOrder is passed by value, so a nested canvas changes it for its own subtree only. index is
// shared by all walks, which keeps tree positions unique across canvases.
void Collect(Object& o, int canvasOrder, int& index, std::vector<Keyed>& out) {
    if (!o.IsAlive() || !o.ActiveInHierarchy()) return;
    // The nested order replaces the outer one. Under a canvas of order 10, a nested canvas of
    // order 5 yields keys such as (5, 1), which sort before the parent's (10, 0).
    if (Canvas* nested = o.GetComponent<Canvas>(); nested && nested->Enabled())
        canvasOrder = nested->sortingOrder;
    for (Graphic* g : o.GetComponents<Graphic>()) {
        const int order = index++;
        if (g->IsAlive() && g->IsActiveAndEnabled()) out.push_back({{canvasOrder, order}, g});
    }
    for (Transform* child : o.GetTransform().Children())
        Collect(child->GetObject(), canvasOrder, index, out);
}

}  // namespace

std::vector<Graphic*> GraphicsInDrawOrder() {
    World* world = World::Current();
    if (!world) return {};
    std::vector<Keyed> keyed;
    int index = 0;
    for (Canvas* canvas : world->FindObjectsOfType<Canvas>()) {
        // Nested canvases are reached through their root.
        bool nested = false;
        // A canvas below another enabled one is reached by that one's walk; starting here as well
        // would list its graphics twice.
        for (Transform* t = canvas->GetTransform().Parent(); t && !nested; t = t->Parent())
            if (Canvas* c = t->GetObject().GetComponent<Canvas>(); c && c->Enabled()) nested = true;
        if (!nested) Collect(canvas->GetObject(), canvas->sortingOrder, index, keyed);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.first < b.first; });
    std::vector<Graphic*> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed) out.push_back(k.second);
    return out;
}

EdgeCover OpaqueEdgeCover(const World& world, Vector2 screen) {
    EdgeCover cover;
    world.ForEachComponentOfType<Image>(false, [&](Image* image) {
        // Drawn as a solid rectangle: a picture may have holes, a fill leaves part out, and a
        // switched-off widget is drawn see-through.
        if (image->sprite || image->color.a < 1.0f ||
            (image->type == ImageType::Filled && image->FillAmount() < 1.0f) || !image->GetCanvas())
            return true;
        if (const auto* s = image->GetObject().GetComponent<Selectable>();
            s && !s->IsInteractable())
            return true;
        const Rect r = image->ScreenRect();
        // Only a rectangle reaching both sides counts, and strips are not added up: with bands at
        // 0..50 and 50..100, the second does not touch the bottom, so the cover stays 50.
        if (r.x > 0 || r.x + r.width < screen.x) return true;
        if (r.y <= 0) cover.bottom = std::max(cover.bottom, std::min(r.y + r.height, screen.y));
        // On a screen 1920 high, an image from y 1800 to 2000 covers 120 at the top. The inner max
        // caps the cover at the screen's height when the image also runs past the bottom.
        if (r.y + r.height >= screen.y)
            cover.top = std::max(cover.top, screen.y - std::max(r.y, 0.0f));
        return true;
    });
    return cover;
}

}  // namespace engine::ui
