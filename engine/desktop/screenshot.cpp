/*
 * Reads the lower-left width by height pixels of the framebuffer as RGBA bytes, turns the rows
 * over into a second buffer and has stb_image_write encode that, logging either outcome.
 */
#include "engine/desktop/screenshot.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/desktop/gl.h"
#include "engine/log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine::desktop {

bool WriteScreenshot(const std::string& path, int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(height));
    // Rows come back without padding, so the read fills exactly row * height bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run bottom to top, PNG's top to bottom; the picture is opaque.
    std::vector<uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        // With height 3, output row 0 takes GL row 2 and output row 2 takes GL row 0.
        std::memcpy(&flipped[static_cast<size_t>(y) * row],
                    &pixels[static_cast<size_t>(height - 1 - y) * row], row);
        // Alpha is byte 3 of each pixel, and blended drawing can leave it below 255.
        for (size_t x = 3; x < row; x += 4) flipped[static_cast<size_t>(y) * row + x] = 255;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row))) {
        Log::Error(Str("desktop: cannot write the screenshot ", path));
        return false;
    }
    Log::Info(Str("desktop: screenshot ", width, "x", height, " written to ", path));
    return true;
}

}  // namespace engine::desktop
