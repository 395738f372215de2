// Sprites: a named picture cut from a texture, shown by UI images and buttons; the
// texture may be absent for a plain coloured shape.
#pragma once

#include <memory>
#include <string>

#include "engine/math.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture2D> texture;  // may be empty (a plain coloured sprite)
    Rect rect;                           // texels of the texture it covers
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
};

}  // namespace engine::ui
