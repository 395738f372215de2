#include "engine/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    LogLevel stderrLevel = LogLevel::Info;
    bool stderrEnabled = true;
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

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.stderrEnabled && level >= s.stderrLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", Tag(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file.is_open()) {
        s.file << '[' << Tag(level) << "] " << text << '\n';
        s.file.flush();
    }
    for (LogCapture* c : s.captures) {
        std::lock_guard clock(c->mutex_);
        c->lines_.push_back({level, std::string(text)});
    }
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) {
        s.file.open(path, std::ios::app);
        if (!s.file.is_open())
            std::fprintf(stderr, "[warning] engine: cannot open the log file %s\n", path.c_str());
    }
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
