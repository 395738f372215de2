#include "content/ui_builder.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace content {

namespace {
// Dark, nearly opaque buttons: their white captions stay readable over sky, grass, dirt and
// the gun alike.
constexpr engine::Color kButtonColor(0.1f, 0.13f, 0.18f, 0.85f);
constexpr int kCaptionFontSize = 22;
}  // namespace

engine::ui::RectTransform* UiBuilder::Widget(const std::string& name, engine::Object* parent,
                                             const Place& place) {
    engine::Object* o = world_.CreateObject(name, parent);
    auto* rect = o->AddComponent<engine::ui::RectTransform>();
    rect->anchorMin = rect->anchorMax = place.anchor;
    rect->anchoredPosition = place.position;
    rect->sizeDelta = place.size;
    return rect;
}

engine::ui::Text* UiBuilder::Label(const std::string& name, engine::Object* parent,
                                   const Place& place, const std::string& text, int fontSize) {
    auto* label = Widget(name, parent, place)->GetObject().AddComponent<engine::ui::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = engine::ui::TextAnchor::MiddleCenter;
    label->raycastTarget = false;  // only buttons and the look area take the finger
    return label;
}

engine::ui::Image* UiBuilder::Picture(const std::string& name, engine::Object* parent,
                                      const Place& place, engine::Color color) {
    auto* image = Widget(name, parent, place)->GetObject().AddComponent<engine::ui::Image>();
    image->color = color;
    image->raycastTarget = false;  // only buttons and the look area take the finger
    return image;
}

engine::ui::Button* UiBuilder::PressButton(const std::string& name, engine::Object* parent,
                                           const Place& place, const std::string& caption,
                                           std::function<void()> onClick) {
    auto* image = Picture(name, parent, place, kButtonColor);
    image->raycastTarget = true;
    auto* button = image->GetObject().AddComponent<engine::ui::Button>();
    button->onClick.AddListener(std::move(onClick));
    Label(name + " Label", &image->GetObject(), {.size = place.size}, caption, kCaptionFontSize);
    return button;
}

}  // namespace content
