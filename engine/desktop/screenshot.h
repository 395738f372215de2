// Screenshots: the frame just drawn, read back from the GPU and written as a PNG.
#pragma once

#include <string>

namespace engine::desktop {

// Reads the current framebuffer (before it is presented) and writes it to `path`. False,
// with a log line, when the file cannot be written.
bool WriteScreenshot(const std::string& path, int pixelWidth, int pixelHeight);

}  // namespace engine::desktop
