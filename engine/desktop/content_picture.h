// Which sprite names the UI may load as pictures: PNG files below the content folder, named
// by a relative path that never climbs out of it. Free of SDL and OpenGL for testing.
#pragma once

#include <filesystem>
#include <string>

namespace engine::desktop {

inline bool IsContentPictureName(const std::string& name) {
    if (name.empty()) return false;
    const std::filesystem::path relative(name);
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return false;
    if (relative.extension() != ".png") return false;
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

}  // namespace engine::desktop
