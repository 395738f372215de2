// Screens built from code: a Place says where a widget sits in its parent, and UiBuilder makes
// the widgets every screen is made of (labels, pictures and buttons over a rectangle).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/ui/widget_builder.h"

namespace engine {
class Object;
class World;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace content {

// Points of the parent rectangle a widget hangs from, as fractions from its bottom-left.
namespace anchor {
inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vector2 kBottomLeft{0, 0};
inline constexpr engine::Vector2 kBottomCentre{0.5f, 0};
inline constexpr engine::Vector2 kBottomRight{1, 0};
inline constexpr engine::Vector2 kTopLeft{0, 1};
inline constexpr engine::Vector2 kTopCentre{0.5f, 1};
inline constexpr engine::Vector2 kTopRight{1, 1};
}  // namespace anchor

// The top strip of the screen is the banner's (the ad settings pin it there): an anchored
// adaptive banner takes 15 % of a phone's height held sideways. Screens hang what must stay
// in reach below it.
inline constexpr float kBannerStripShare = 0.15f;

// Where a widget sits: the point of its parent it hangs from, its centre's offset from that
// point and its size, both in canvas units; or, stretched, the whole of its parent.
struct Place {
    engine::Vector2 anchor = anchor::kCentre;
    engine::Vector2 position;
    engine::Vector2 size{100, 100};
    bool stretch = false;
};

class UiBuilder {
  public:
    explicit UiBuilder(engine::World& world) : world_(world) {}

    engine::ui::RectTransform* Widget(const std::string& name, engine::Object* parent,
                                      const Place& place);
    // Centred text that lets the finger through to what lies below.
    engine::ui::Text* Label(const std::string& name, engine::Object* parent, const Place& place,
                            const std::string& text, int fontSize);
    engine::ui::Text* Label(const std::string& name, engine::Object* parent, const Place& place,
                            const std::string& text, const engine::ui::LabelStyle& style);
    // A picture (flat, or the sprite tinted by the colour) that lets the finger through; set
    // raycastTarget to make it take it.
    engine::ui::Image* Picture(const std::string& name, engine::Object* parent, const Place& place,
                               engine::Color color,
                               std::shared_ptr<engine::ui::Sprite> sprite = nullptr);
    // A dark button with a white caption, its label a child named "<name> Label".
    engine::ui::Button* PressButton(const std::string& name, engine::Object* parent,
                                    const Place& place, const std::string& caption,
                                    std::function<void()> onClick);
    // The same in a style of its own.
    engine::ui::Button* PressButton(const std::string& name, engine::Object* parent,
                                    const Place& place, const std::string& caption,
                                    std::function<void()> onClick,
                                    const engine::ui::ButtonStyle& style);

  private:
    engine::World& world_;
};

}  // namespace content
