// Reading back what the renderer drew and saving it as a PNG (--screenshot, the render test
// and the README's pictures).
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace engine::desktop {

// The frame just drawn into the default framebuffer (before it is presented), rows top to
// bottom, opaque.
std::vector<Color32> ReadFrame(int width, int height);
// Logs and returns false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<Color32>& pixels);
// ReadFrame then WritePng.
bool WriteScreenshot(const std::string& path, int width, int height);

}  // namespace engine::desktop
