#include "engine/image_decoder.h"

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

std::shared_ptr<Texture2D> DecodeImage(std::span<const uint8_t> bytes, int maxSide,
                                       std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = bytes.empty() ? "no image data" : "image data too large";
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
