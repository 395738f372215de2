#include "engine/desktop/screenshot.h"

#include <cstdint>
#include <cstring>

#include "engine/desktop/gl.h"
#include "engine/log.h"

#if WASHER_PNG_ZLIB
#include <zlib.h>

#include <cstdlib>

namespace {

// zlib's best packs a frame some 40 % tighter than the writer's own deflate; the pictures
// ship in the repository. The writer frees what this returns with free().
unsigned char* ZlibCompress(unsigned char* data, int length, int* outLength, int /*quality*/) {
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (out &&
        compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_COMPRESSION) == Z_OK) {
        *outLength = static_cast<int>(size);
        return out;
    }
    std::free(out);
    return nullptr;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS ZlibCompress
#endif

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
    const bool sized = pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
    // An opaque picture (every frame, every level picture) goes without its alpha channel.
    bool opaque = true;
    for (const Color32& p : pixels) opaque = opaque && p.a == 255;
    std::vector<uint8_t> rgb;
    if (sized && opaque) {
        rgb.reserve(pixels.size() * 3);
        for (const Color32& p : pixels) rgb.insert(rgb.end(), {p.r, p.g, p.b});
    }
    stbi_write_png_compression_level = 9;  // used where zlib is not there (the browser build)
    const bool written =
        sized &&
        (opaque ? stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)
                : stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4));
    if (!written) {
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
