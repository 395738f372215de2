/*
 * Sends log lines to stderr, to a size-limited file and to the live LogCapture objects. One
 * process-wide state behind one mutex holds the file, the stderr settings and the list of
 * captures, so Write handles one line at a time. Write holds that mutex while it takes each
 * capture's own mutex in turn; the methods of LogCapture take just one of the two, so the locks
 * cannot deadlock. Lines reach a file only after SetFile has opened one.
 */
#include "engine/log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    std::string path;
    size_t maxBytes = 0;
    size_t written = 0;  // bytes in the file now
    LogLevel stderrLevel = LogLevel::Info;
    bool stderrEnabled = true;
    // Borrowed pointers: a capture adds itself when constructed and removes itself when destroyed.
    std::vector<LogCapture*> captures;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Tag(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

// Starts the file afresh, the last one kept beside it as "<path>.1" (replacing the one
// before): the log stays within two files of maxBytes however long the game runs, or however
// often it starts. Under the state's lock.
void Rotate(LogState& s) {
    if (s.file.is_open()) s.file.close();
    std::error_code ec;
    // The error code keeps a failed rename from throwing; the truncating open below then clears
    // the old file where it stands.
    std::filesystem::rename(s.path, s.path + ".1", ec);
    s.file.open(s.path, std::ios::trunc);
    s.written = 0;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.stderrEnabled && level >= s.stderrLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", Tag(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file.is_open()) {
        // The tag, three bytes for brackets and space, the text and a newline: "hello" at Info
        // counts 4 + 3 + 5 + 1 = 13.
        const size_t line = std::strlen(Tag(level)) + 3 + text.size() + 1;
        // An empty file is not rotated here, so a line longer than maxBytes is still written
        // whole.
        if (s.written > 0 && s.written + line > s.maxBytes) Rotate(s);
        s.file << '[' << Tag(level) << "] " << text << '\n';
        // Flushing after each line keeps the tail of the log if the process dies.
        s.file.flush();
        s.written += line;
    }
    for (LogCapture* c : s.captures) {
        std::lock_guard clock(c->mutex_);
        c->lines_.push_back({level, std::string(text)});
    }
}

void Log::SetFile(const std::string& path, size_t maxBytes) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    s.path = path;
    s.maxBytes = maxBytes;
    if (path.empty()) return;
    s.file.open(path, std::ios::app);
    if (!s.file.is_open()) {
        std::fprintf(stderr, "[warning] engine: cannot open the log file %s\n", path.c_str());
        return;
    }
    // In append mode the position may read 0 until the first write, so seek to the end to learn
    // the size.
    s.file.seekp(0, std::ios::end);
    const std::streamoff at = s.file.tellp();
    s.written = at > 0 ? static_cast<size_t>(at) : 0;
    if (s.written >= maxBytes) Rotate(s);
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().stderrLevel = level;
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().stderrEnabled = enabled;
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    // Waits for a running Write to finish, so no thread is still adding lines when the members are
    // destroyed.
    std::lock_guard lock(State().mutex);
    auto& v = State().captures;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    });
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.text == text; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
