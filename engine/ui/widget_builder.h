// Building UI in code: a widget placed in its parent by one anchor point, a label, a plain
// picture and a captioned button, each made from one definition. Scene builders and the
// services' overlays make their screens with these.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/ui/text.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace engine::ui {

class Button;
class Image;
class RectTransform;
struct Sprite;

// Where a widget sits: anchored at one point of its parent (0..1 each way), its pivot that
// far off the anchor, in canvas units.
struct WidgetDef {
    std::string name;
    Object* parent = nullptr;
    Vector2 anchor{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100, 100};
    Vector2 pivot{0.5f, 0.5f};
};

struct LabelStyle {
    int fontSize = 22;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

struct ButtonStyle {
    Color fill{0.1f, 0.12f, 0.16f, 0.9f};
    LabelStyle caption;
    float cornerRadius = 0;  // canvas units; 0 for square corners
};

RectTransform* AddWidget(World& world, const WidgetDef& def);
// Labels and pictures let pointer hits pass to what lies below; buttons take them.
Text* AddLabel(World& world, const WidgetDef& def, const std::string& text, LabelStyle style = {});
Image* AddPicture(World& world, const WidgetDef& def, Color color);
// A filled rectangle with the caption centred on it (the caption's object is "<name> Label").
Button* AddButton(World& world, const WidgetDef& def, const std::string& caption,
                  std::function<void()> onClick, ButtonStyle style = {});

// A white rounded rectangle for an image of `size` canvas units to show (tinted by the
// image's colour): made for that size, so the corners stay round. `feather` softens the
// edge over that many units (a shadow: the shape then sits half the feather inside `size`);
// the smallest gives a crisp, smooth edge. Shared between images of the same shape.
std::shared_ptr<Sprite> RoundedRectSprite(Vector2 size, float radius, float feather = 0);
// Gives the image rounded corners for its current size.
void RoundCorners(Image& image, float radius);

}  // namespace engine::ui
