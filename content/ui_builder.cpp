#include "content/ui_builder.h"

#include <utility>

#include "engine/ui/widgets.h"

namespace content {

namespace {
// Dark, nearly opaque buttons: their white captions stay readable over sky, grass, dirt and
// the gun alike.
constexpr engine::Color kButtonColor(0.1f, 0.13f, 0.18f, 0.85f);
constexpr int kCaptionFontSize = 22;

engine::ui::Placement Placement(const Place& place) {
    return {.anchor = place.anchor, .position = place.position, .size = place.size};
}
}  // namespace

engine::ui::RectTransform* UiBuilder::Widget(const std::string& name, engine::Object* parent,
                                             const Place& place) {
    return engine::ui::AddWidget(name, parent, Placement(place));
}

engine::ui::Text* UiBuilder::Label(const std::string& name, engine::Object* parent,
                                   const Place& place, const std::string& text, int fontSize) {
    // Only buttons and the look area take the finger.
    return engine::ui::AddText(name, parent, Placement(place),
                               {.text = text, .fontSize = fontSize});
}

engine::ui::Image* UiBuilder::Picture(const std::string& name, engine::Object* parent,
                                      const Place& place, engine::Color color) {
    return engine::ui::AddImage(name, parent, Placement(place), color);
}

engine::ui::Button* UiBuilder::PressButton(const std::string& name, engine::Object* parent,
                                           const Place& place, const std::string& caption,
                                           std::function<void()> onClick) {
    return engine::ui::AddButton(name, parent, Placement(place), kButtonColor, nullptr,
                                 {.text = caption, .fontSize = kCaptionFontSize},
                                 std::move(onClick));
}

}  // namespace content
