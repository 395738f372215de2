// Image files held in memory (PNG, JPEG and the other formats stb_image reads) decoded into
// RGBA textures, with a limit on their size so a hostile file cannot ask for gigabytes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/texture.h"

namespace engine {

// Rows as stored in the file (the first row is the picture's top). Null, with the reason in
// `error`, for bytes that do not decode or a picture wider or taller than maxSide.
std::shared_ptr<Texture2D> DecodeImage(std::span<const uint8_t> bytes, int maxSide,
                                       std::string& error);

}  // namespace engine
