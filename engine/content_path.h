// Where the game's shipped data files live (level definitions, catalogues, generated art).
// Looked up in $WASHER_CONTENT_DIR, else a "content" folder beside the executable, else the
// source tree's content/ folder the build was configured from.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

std::filesystem::path ContentDirectory();
// ContentDirectory() / relative.
std::filesystem::path ContentPath(const std::string& relative);
// Overrides the lookup (tests, tools); an empty path restores it.
void SetContentDirectory(const std::filesystem::path& directory);

// Whether name may be loaded as a picture: a PNG file below the content folder, named by a
// relative path that never climbs out of it.
bool IsContentPictureName(const std::string& name);

}  // namespace engine
