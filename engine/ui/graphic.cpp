#include "engine/ui/graphic.h"

#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

Rect Graphic::ScreenRect() const {
    return ScreenRectOf(GetObject());
}

Canvas* Graphic::GetCanvas() const {
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (Canvas* c = t->GetObject().GetComponent<Canvas>(); c && c->Enabled()) return c;
    return nullptr;
}

}  // namespace engine::ui
