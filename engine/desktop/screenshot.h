// Screenshots: the frame just drawn, read back from the GPU and written as a PNG, for
// checking what the game shows without looking at a screen (Xvfb or SDL's offscreen driver).
#pragma once

#include <string>

namespace engine::desktop {

// Reads the current framebuffer (before it is presented) and writes it to `path`. False,
// with a log line, when the file cannot be written.
bool WriteScreenshot(const std::string& path, int pixelWidth, int pixelHeight);

}  // namespace engine::desktop
