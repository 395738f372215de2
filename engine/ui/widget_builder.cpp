#include "engine/ui/widget_builder.h"

#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace engine::ui {

RectTransform* AddWidget(World& world, const WidgetDef& def) {
    Object* o = world.CreateObject(def.name, def.parent);
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = def.anchor;
    rect->pivot = def.pivot;
    rect->anchoredPosition = def.position;
    rect->sizeDelta = def.size;
    return rect;
}

Text* AddLabel(World& world, const WidgetDef& def, const std::string& text, LabelStyle style) {
    auto* label = AddWidget(world, def)->GetObject().AddComponent<Text>(text);
    label->fontSize = style.fontSize;
    label->color = style.color;
    label->alignment = style.alignment;
    label->raycastTarget = false;
    return label;
}

Image* AddPicture(World& world, const WidgetDef& def, Color color) {
    auto* image = AddWidget(world, def)->GetObject().AddComponent<Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

Button* AddButton(World& world, const WidgetDef& def, const std::string& caption,
                  std::function<void()> onClick, ButtonStyle style) {
    Image* face = AddPicture(world, def, style.fill);
    face->raycastTarget = true;
    auto* button = face->GetObject().AddComponent<Button>();
    button->onClick.AddListener(std::move(onClick));
    AddLabel(world, {.name = def.name + " Label", .parent = &face->GetObject(), .size = def.size},
             caption, style.caption);
    return button;
}

}  // namespace engine::ui
