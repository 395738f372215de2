// The engine log: info, warning and error lines to stderr and to a file in the data
// directory. Thread-safe: ad and consent threads log too. Tests capture lines with LogCapture.
#pragma once

#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Builds a string from any streamable values: Str("level ", 3, " done").
template <typename... Args>
std::string Str(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // A log file grows to this size, then starts afresh beside the one before it.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // Appends every line to this file as well (empty path: stop). Opened once, kept open;
    // at maxBytes it is moved to "<path>.1" and a new one begun.
    static void SetFile(const std::string& path, size_t maxBytes = kMaxFileBytes);
    // Lines below this level are not printed to stderr (files and captures get everything).
    static void SetStderrLevel(LogLevel level);
    static void SetStderrEnabled(bool enabled);
};

// Collects every line logged while it lives (nesting allowed: each capture sees all lines).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view fragment) const;
    // Number of lines exactly equal to text.
    int Count(std::string_view text) const;
    void Clear();

  private:
    friend class Log;
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
