#include "engine/image_decoder.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

// stb_image's functions stay private to this file, so the desktop renderer's own copy and
// this one never meet at link time. Model textures are PNG or JPEG; the other formats stay out, and
// so do pictures larger than any texture the engine would take.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_MAX_DIMENSIONS 16384
#include <stb_image.h>

#include "engine/log.h"  // Str

namespace engine {

namespace {

// stb_image grows its buffer to a PNG chunk's declared length before it reads the chunk, so a
// few kilobytes claiming an 800 MB chunk would be answered with 800 MB. Every chunk must lie
// inside the data before the decoder sees it. Bytes that are not a PNG pass untouched.
bool PngChunksLieInside(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (bytes.size() < sizeof kSignature ||
        !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
        return true;
    constexpr size_t kLengthTypeAndCrc = 12;
    size_t at = sizeof kSignature;
    while (bytes.size() - at >= kLengthTypeAndCrc) {
        const uint32_t length = (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                                (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
        if (length > bytes.size() - at - kLengthTypeAndCrc) return false;
        if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return true;
        at += kLengthTypeAndCrc + length;
    }
    return true;  // no end chunk: the decoder says what is missing
}

}  // namespace

std::shared_ptr<Texture2D> DecodeImage(std::span<const uint8_t> bytes, int maxSide,
                                       std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = bytes.empty() ? "no image data" : "image data too large";
        return nullptr;
    }
    if (!PngChunksLieInside(bytes)) {
        error = "image is damaged (a PNG chunk runs past the end of the data)";
        return nullptr;
    }
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // Ask for the size first: decoding allocates width x height x 4 bytes.
    if (!stbi_info_from_memory(bytes.data(), size, &w, &h, &channels)) {
        error = Str("image does not decode (", stbi_failure_reason(), ")");
        return nullptr;
    }
    if (w < 1 || h < 1 || w > maxSide || h > maxSide) {
        error = Str("image is ", w, "x", h, " texels; at most ", maxSide, " a side is read");
        return nullptr;
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), size, &w, &h, &channels, 4);
    if (!pixels) {
        error = Str("image does not decode (", stbi_failure_reason(), ")");
        return nullptr;
    }
    std::vector<Color32> texels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = {pixels[4 * i], pixels[4 * i + 1], pixels[4 * i + 2], pixels[4 * i + 3]};
    stbi_image_free(pixels);
    return std::make_shared<Texture2D>(w, h, std::move(texels));
}

}  // namespace engine
