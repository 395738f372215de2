// Crash-safe files: a new version is written beside the old one, flushed to disk, then
// renamed over it, so a crash leaves either the old file or the new one, never a torn one.
#pragma once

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

// Reads a whole file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Moves an unreadable file aside as "<path>.corrupt-YYYYMMDD-HHMMSS[-n]" and returns the new
// path (empty when the move failed). The file is never deleted.
std::filesystem::path SetFileAside(const std::filesystem::path& path);

}  // namespace engine
