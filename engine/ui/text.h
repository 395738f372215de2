// UI text: a string drawn in a colour and size, aligned inside its rectangle; the desktop
// renderer draws it with the game font unless another is named.
#pragma once

#include <string>
#include <utility>

#include "engine/ui/graphic.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
  public:
    Text() = default;
    explicit Text(std::string s) : text(std::move(s)) {}

    std::string text;
    int fontSize = 14;
    // Shrinks the text below fontSize, down to resizeTextMinSize, until it fits its
    // rectangle (a long hint in a banner); otherwise it wraps at fontSize and may overflow.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string font;  // empty: the default font
};

}  // namespace engine::ui
