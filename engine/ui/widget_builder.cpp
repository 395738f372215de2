/*
 * Builds widgets in layers: the object with its rectangle first, then a text or image on it, then
 * a button made of a picture and a child label. Rounded corners come from sprites generated for a
 * given size and shared through a map keyed by the shape in texels. A sprite's texels are computed
 * only when its texture is first asked for. Corners are sized from the widget's rectangle, so the
 * size has to be set before they are rounded.
 */
#include "engine/ui/widget_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/texture.h"
#include "engine/ui/sprite.h"

#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"

namespace engine::ui {

RectTransform* AddWidget(World& world, const WidgetDef& def) {
    Object* o = world.CreateObject(def.name, def.parent);
    auto* rect = o->AddComponent<RectTransform>();
    // With both anchors on one point, sizeDelta is the widget's actual size, which RoundCorners
    // relies on.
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
    // AddPicture turns hits off; the face is the part of the button that must receive them.
    face->raycastTarget = true;
    if (style.cornerRadius > 0) RoundCorners(*face, style.cornerRadius);
    auto* button = face->GetObject().AddComponent<Button>();
    // An empty function must not be added, because invoking it would throw std::bad_function_call.
    if (onClick) button->onClick.AddListener(std::move(onClick));  // none: wired later
    // The label takes a fixed copy of the button's size, so resizing the button later does not
    // resize it.
    AddLabel(world, {.name = def.name + " Label", .parent = &face->GetObject(), .size = def.size},
             caption, style.caption);
    return button;
}

std::shared_ptr<Sprite> RoundedRectSprite(Vector2 size, float radius, float feather) {
    // Half a texel per canvas unit: sharp enough on a phone, small enough to make often.
    constexpr float kTexelsPerUnit = 0.5f;
    const int w = std::max(2, static_cast<int>(std::lround(size.x * kTexelsPerUnit)));
    const int h = std::max(2, static_cast<int>(std::lround(size.y * kTexelsPerUnit)));
    // The fade is at least one texel wide. A feather of 20 units gives soft 10 and an inset of
    // 4.5; no feather gives 1 and 0.
    const float soft = std::max(1.0f, feather * kTexelsPerUnit);
    // A feathered shape sits inside the sprite by half its feather, so the fade has died out
    // by the sprite's border.
    const float inset = 0.5f * (soft - 1.0f);
    // The radius stops at half the shorter side less the inset, so too large a value gives a pill
    // shape. For 200 by 80 units (100 by 40 texels), radius 24 becomes 12 and radius 100 is held
    // at 20. The inner max keeps the upper bound from dropping below zero, which std::clamp does
    // not allow.
    const float r = std::clamp(radius * kTexelsPerUnit, 0.0f,
                               std::max(0.0f, 0.5f * static_cast<float>(std::min(w, h)) - inset));
    using Key = std::tuple<int, int, int, int>;
    static std::map<Key, std::shared_ptr<Sprite>> made;
    // Keyed after clamping and in eighths of a texel, so nearly equal shapes share the sprite made
    // first.
    const Key key{w, h, static_cast<int>(std::lround(r * 8)),
                  static_cast<int>(std::lround(soft * 8))};
    if (auto found = made.find(key); found != made.end()) return found->second;

    auto sprite = std::make_shared<Sprite>();
    sprite->name = "rounded rectangle";
    sprite->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    // Drawn when first shown: a menu builds many panels a run may never open.
    sprite->makeTexture = [w, h, r, inset, soft] {
        std::vector<Color32> texels(static_cast<size_t>(w) * static_cast<size_t>(h));
        // Half extents of the inner box whose corners are the centres of the corner arcs. In the
        // 100 by 40 example with radius 12 they are 38 and 8.
        const float hx = 0.5f * static_cast<float>(w) - inset - r;
        const float hy = 0.5f * static_cast<float>(h) - inset - r;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Signed distance from the rounded edge, negative inside.
                const float qx =
                    std::abs(static_cast<float>(x) + 0.5f - 0.5f * static_cast<float>(w)) - hx;
                const float qy =
                    std::abs(static_cast<float>(y) + 0.5f - 0.5f * static_cast<float>(h)) - hy;
                const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
                // Beyond the inner box the first term is the distance to it; within it the second
                // goes negative. In that example texel (99, 20) has qx 11.5 and qy -7.5, so d is
                // -0.5 and it is opaque; corner texel (99, 39) has both at 11.5, so d is about 4.3
                // and it is clear.
                const float d = outside + std::min(std::max(qx, qy), 0.0f) - r;
                const float alpha = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
                texels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = {
                    255, 255, 255, static_cast<uint8_t>(std::lround(alpha * 255))};
            }
        return std::make_shared<Texture2D>(w, h, std::move(texels));
    };
    // The map keeps a reference, so a sprite outlives the images that show it.
    made[key] = sprite;
    return sprite;
}

// Uses the size at the time of the call: after a resize, call it again. An object without a
// RectTransform is left as it is.
void RoundCorners(Image& image, float radius) {
    if (const auto* rect = image.GetObject().GetComponent<RectTransform>())
        image.sprite = RoundedRectSprite(rect->sizeDelta, radius);
}

}  // namespace engine::ui
