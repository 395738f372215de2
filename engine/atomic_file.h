// Crash-safe files: a new version is written beside the old one, flushed to disk, then
// renamed over it, so a crash leaves either the old file or the new one, never a torn one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes bytes to path crash-safely. With keepBackup, the file being replaced is first kept
// as "<path>.bak" (one generation). Returns false and fills error on failure; the old file is
// then untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr, bool keepBackup = false);

// Called on the writing thread after each file WriteFileAtomically has put in place (the
// browser build hands the file system's changes to the page's persistent storage from here).
// Null, the default, calls nothing.
void SetAfterWriteHook(void (*hook)(const std::filesystem::path& written));

// The largest file ReadWholeFile takes unless told otherwise: far beyond anything the game
// keeps or ships, small enough that a damaged or hostile file cannot exhaust memory.
inline constexpr size_t kMaxReadBytes = size_t{64} << 20;

// Reads a whole regular file of at most maxBytes. Anything else (a directory, a device, a
// pipe, a larger file) or a failed read gives nullopt at once, with the reason in *error
// ("is a directory", "is larger than ... bytes", the system's message).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         size_t maxBytes = kMaxReadBytes,
                                         std::string* error = nullptr);

// Moves an unreadable file aside as "<path>.corrupt-YYYYMMDD-HHMMSS[-n]" and returns the new
// path (empty when the move failed). The file is never deleted.
std::filesystem::path SetFileAside(const std::filesystem::path& path);

}  // namespace engine
