#include "engine/desktop/screenshot.h"

#include <cstdint>
#include <cstring>

#include "engine/desktop/gl.h"
#include "engine/log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine::desktop {

std::vector<Color32> ReadFrame(int width, int height) {
    const size_t row = static_cast<size_t>(width);
    std::vector<Color32> pixels(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run bottom to top, pictures' top to bottom; the frame is opaque.
    std::vector<Color32> flipped(pixels.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&flipped[static_cast<size_t>(y) * row],
                    &pixels[static_cast<size_t>(height - 1 - y) * row], row * sizeof(Color32));
    for (Color32& p : flipped) p.a = 255;
    return flipped;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<Color32>& pixels) {
    if (pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) ||
        !stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        Log::Error(Str("desktop: cannot write the picture ", path));
        return false;
    }
    return true;
}

bool WriteScreenshot(const std::string& path, int width, int height) {
    if (!WritePng(path, width, height, ReadFrame(width, height))) return false;
    Log::Info(Str("desktop: screenshot ", width, "x", height, " written to ", path));
    return true;
}

}  // namespace engine::desktop
