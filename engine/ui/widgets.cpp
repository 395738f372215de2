/*
 * Builds UI objects in the current world, each step adding to the last: a placed rectangle, then
 * an image or text on it, then a button on an image with an optional label child. Images and texts
 * are made to ignore the pointer, and the button switches that back on for its face. The returned
 * pointers let callers adjust the parts afterwards.
 */
#include "engine/ui/widgets.h"

#include <utility>

#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace engine::ui {

RectTransform* AddWidget(const std::string& name, Object* parent, const Placement& placement) {
    Object* o = World::Get().CreateObject(name, parent);
    auto* rect = o->AddComponent<RectTransform>();
    // Stretching ignores the placement's anchor, position, size and pivot.
    if (placement.stretch) {
        rect->Stretch();
        return rect;
    }
    rect->anchorMin = rect->anchorMax = placement.anchor;
    rect->anchoredPosition = placement.position;
    rect->sizeDelta = placement.size;
    rect->pivot = placement.pivot;
    return rect;
}

Image* AddImage(const std::string& name, Object* parent, const Placement& placement, Color color,
                std::shared_ptr<Sprite> sprite) {
    auto* image = AddWidget(name, parent, placement)->GetObject().AddComponent<Image>();
    image->color = color;
    // Without a sprite the image stays a plain rectangle in its colour.
    image->sprite = std::move(sprite);
    image->raycastTarget = false;
    return image;
}

Text* AddText(const std::string& name, Object* parent, const Placement& placement,
              const Caption& caption) {
    auto* text = AddWidget(name, parent, placement)->GetObject().AddComponent<Text>();
    text->text = caption.text;
    text->fontSize = caption.fontSize;
    text->color = caption.color;
    text->alignment = caption.alignment;
    text->raycastTarget = false;
    return text;
}

Button* AddButton(const std::string& name, Object* parent, const Placement& placement, Color color,
                  std::shared_ptr<Sprite> sprite, const Caption& caption,
                  std::function<void()> onClick) {
    Image* image = AddImage(name, parent, placement, color, std::move(sprite));
    image->raycastTarget = true;
    auto* button = image->GetObject().AddComponent<Button>();
    // An empty function is left out, since calling it would throw.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    // As a stretched child the label follows the button's size, and the drawing order puts it over
    // the face.
    if (!caption.text.empty())
        AddText(name + " Label", &image->GetObject(), {.stretch = true}, caption);
    return button;
}

}  // namespace engine::ui
