// The menus' look, made in code: the palette every menu screen shares, the level buttons'
// clean and dirty pictures, and the icons of the top bar and the level locks.
#pragma once

#include <memory>
#include <string>

#include "engine/math.h"

namespace engine::ui {
struct Sprite;
}

namespace content::menu_art {

// Deep navy cards with white text; one bright colour per kind of action.
inline constexpr engine::Color kBackdrop{0.02f, 0.04f, 0.08f, 0.82f};
inline constexpr engine::Color kCard{0.1f, 0.13f, 0.2f, 1};
inline constexpr engine::Color kCardEdge{0.22f, 0.5f, 0.78f, 1};
inline constexpr engine::Color kPlay{0.2f, 0.76f, 0.42f, 1};
inline constexpr engine::Color kAction{0.16f, 0.58f, 0.92f, 1};
inline constexpr engine::Color kQuiet{0.22f, 0.27f, 0.37f, 1};
inline constexpr engine::Color kDanger{0.9f, 0.34f, 0.32f, 1};
inline constexpr engine::Color kCoin{1.0f, 0.76f, 0.2f, 1};
inline constexpr engine::Color kGold{1.0f, 0.9f, 0.35f, 1};
inline constexpr engine::Color kText{1, 1, 1, 1};
inline constexpr engine::Color kMuted{0.7f, 0.77f, 0.87f, 1};
inline constexpr engine::Color kInk{0.1f, 0.12f, 0.17f, 1};

// The picture of a level button, rounded: the level as the player first sees it, washed
// clean (passed levels) or still dirty. The level's own pictures come from LevelPictureFile
// (made by scripts/level_pictures.sh); a level without them, or with one that cannot be read
// (logged), shows a drawn house front, clean or grimy.
inline constexpr engine::Vector2 kLevelPictureSize{300, 170};
inline constexpr float kLevelPictureCorner = 22;
std::shared_ptr<engine::ui::Sprite> LevelPicture(int level, bool clean);
// "level_pictures/level_07_clean.png", within the content folder.
std::string LevelPictureFile(int level, bool clean);

// White icons for images to tint, `size` texels square.
std::shared_ptr<engine::ui::Sprite> BackIcon(int size);
std::shared_ptr<engine::ui::Sprite> ExitIcon(int size);
std::shared_ptr<engine::ui::Sprite> GemIcon(int size);

}  // namespace content::menu_art
