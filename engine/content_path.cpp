/*
 * Finds the content directory afresh on each call, so a changed override or environment variable
 * takes effect at the next look-up, and screens the names pictures may be loaded by.
 */
#include "engine/content_path.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path& Override() {
    static std::filesystem::path path;
    return path;
}

std::filesystem::path ExecutableDirectory() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link can't be read, the empty path turns the caller's candidate into a plain
    // "content", relative to the working directory.
    return ec ? std::filesystem::path{} : exe.parent_path();
}

}  // namespace

std::filesystem::path ContentDirectory() {
    if (!Override().empty()) return Override();
    if (const char* env = std::getenv("WASHER_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    auto beside = ExecutableDirectory() / "content";
    if (std::filesystem::is_directory(beside, ec)) return beside;
    return WASHER_CONTENT_SOURCE_DIR;
}

std::filesystem::path ContentPath(const std::string& relative) {
    // An absolute argument would replace the directory rather than extend it.
    return ContentDirectory() / relative;
}

void SetContentDirectory(const std::filesystem::path& directory) {
    Override() = directory;
}

bool IsContentPictureName(const std::string& name) {
    if (name.empty()) return false;
    const std::filesystem::path relative(name);
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return false;
    if (relative.extension() != ".png") return false;
    // Compares whole path parts: "a/../b.png" is refused although it stays inside, while
    // "a..b.png" passes.
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

}  // namespace engine
