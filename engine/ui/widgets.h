// Builders for UI objects: a rectangle placed by anchor, position and size, carrying an
// image, a text or a button. Scene builders and the services' overlays make their UI with them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/ui/text.h"

namespace engine {
class Object;
}

namespace engine::ui {

class Button;
class Image;
class RectTransform;
struct Sprite;

// Where a widget sits in its parent: the anchor point (fractions of the parent), the
// pivot's offset from it and the size, in canvas units. `stretch` fills the parent instead.
struct Placement {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100, 100};
    Vector2 pivot{0.5f, 0.5f};
    bool stretch = false;
};

struct Caption {
    std::string text;
    int fontSize = 28;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

// A new object under `parent` (in the current world) with a RectTransform placed so.
RectTransform* AddWidget(const std::string& name, Object* parent, const Placement& placement);
// An image that lets pointer hits through unless made a target later.
Image* AddImage(const std::string& name, Object* parent, const Placement& placement, Color color,
                std::shared_ptr<Sprite> sprite = nullptr);
Text* AddText(const std::string& name, Object* parent, const Placement& placement,
              const Caption& caption);
// An image that takes the pointer, a button on it and, when the caption is not empty, a
// label child filling it.
Button* AddButton(const std::string& name, Object* parent, const Placement& placement, Color color,
                  std::shared_ptr<Sprite> sprite, const Caption& caption,
                  std::function<void()> onClick);

}  // namespace engine::ui
