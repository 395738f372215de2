// Sprites: a named picture cut from a texture, shown by UI images and buttons; the
// texture may be absent for a plain coloured shape, or made when first shown.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/math.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture2D> texture;  // may be empty (a plain coloured sprite)
    Rect rect;                           // texels of the texture it covers (empty: all of it)
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    // Makes the texture when it is first asked for, for pictures that cost time to make and
    // may never be shown (a run without a window shows none).
    std::function<std::shared_ptr<Texture2D>()> makeTexture;

    // The texture, made now if it is made on demand. Main thread.
    const std::shared_ptr<Texture2D>& Texture() {
        if (!texture && makeTexture) texture = std::exchange(makeTexture, nullptr)();
        return texture;
    }
};

}  // namespace engine::ui
