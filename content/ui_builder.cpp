/*
 * Turns a Place and some content into widgets under a parent object in one world. Def translates
 * the name, parent and Place into the engine's WidgetDef, and the matching engine Add function
 * creates the widget from it. The shorter Label and PressButton overloads only fill in a style and
 * forward to the fuller ones, so a change to how either is built belongs in the latter.
 */
#include "content/ui_builder.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_builder.h"
#include "engine/world.h"

namespace content {

namespace {
// Dark, nearly opaque buttons: their white captions stay readable over sky, grass, dirt and
// the gun alike.
constexpr engine::Color kButtonColor(0.1f, 0.13f, 0.18f, 0.85f);
constexpr int kCaptionFontSize = 22;

// Copies the anchor, position and size but not `stretch`, which has to be applied to the rectangle
// once the widget exists. A default Place gives a 100 by 100 widget centred in its parent.
engine::ui::WidgetDef Def(const std::string& name, engine::Object* parent, const Place& place) {
    return {.name = name,
            .parent = parent,
            .anchor = place.anchor,
            .position = place.position,
            .size = place.size};
}
}  // namespace

engine::ui::RectTransform* UiBuilder::Widget(const std::string& name, engine::Object* parent,
                                             const Place& place) {
    engine::ui::RectTransform* rect = engine::ui::AddWidget(world_, Def(name, parent, place));
    if (place.stretch) rect->Stretch();
    return rect;
}

// Labels and pictures let the finger through: only buttons and the look area take it.
engine::ui::Text* UiBuilder::Label(const std::string& name, engine::Object* parent,
                                   const Place& place, const std::string& text, int fontSize) {
    // The braces build a LabelStyle, which selects the other overload; style fields not named here
    // keep their defaults.
    return Label(name, parent, place, text, {.fontSize = fontSize});
}

engine::ui::Text* UiBuilder::Label(const std::string& name, engine::Object* parent,
                                   const Place& place, const std::string& text,
                                   const engine::ui::LabelStyle& style) {
    engine::ui::Text* label = engine::ui::AddLabel(world_, Def(name, parent, place), text, style);
    // AddLabel returns the text component, so the rectangle is looked up on the same object. The
    // result is used unchecked: the object must carry a RectTransform.
    if (place.stretch) label->GetObject().GetComponent<engine::ui::RectTransform>()->Stretch();
    return label;
}

engine::ui::Image* UiBuilder::Picture(const std::string& name, engine::Object* parent,
                                      const Place& place, engine::Color color,
                                      std::shared_ptr<engine::ui::Sprite> sprite) {
    engine::ui::Image* image = engine::ui::AddPicture(world_, Def(name, parent, place), color);
    if (place.stretch) image->GetObject().GetComponent<engine::ui::RectTransform>()->Stretch();
    // Assigned even when null, the default, which leaves the picture a flat colour.
    image->sprite = std::move(sprite);
    return image;
}

engine::ui::Button* UiBuilder::PressButton(const std::string& name, engine::Object* parent,
                                           const Place& place, const std::string& caption,
                                           std::function<void()> onClick) {
    // The callback is held by value and moved along both overloads, so it must not be used after
    // this call.
    return PressButton(name, parent, place, caption, std::move(onClick),
                       {.fill = kButtonColor, .caption = {.fontSize = kCaptionFontSize}});
}

engine::ui::Button* UiBuilder::PressButton(const std::string& name, engine::Object* parent,
                                           const Place& place, const std::string& caption,
                                           std::function<void()> onClick,
                                           const engine::ui::ButtonStyle& style) {
    return engine::ui::AddButton(world_, Def(name, parent, place), caption, std::move(onClick),
                                 style);
}

}  // namespace content
