#include "engine/platform.h"

#include <fcntl.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten/threading.h>
#else
#include <spawn.h>
#endif
#if defined(__linux__)
#include <sys/resource.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "engine/log.h"

extern char** environ;

namespace engine {

bool Platform::IsWebAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const size_t schemeLength = lower.rfind("http://", 0) == 0    ? 7
                                : lower.rfind("https://", 0) == 0 ? 8
                                                                  : 0;
    if (schemeLength == 0 || url.size() == schemeLength) return false;  // a scheme and a host
    // No control characters or spaces: the address goes to another program as one argument.
    return std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool Platform::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning(
            Str("engine: refusing to open '", url, "': only http and https addresses are opened"));
        return false;
    }
    return LaunchBrowser(url);
}

std::filesystem::path ResolveDataDirectory(const std::optional<std::string>& flag,
                                           const std::string& gameName) {
    if (flag && !flag->empty()) return *flag;
    // A variable that is set but empty counts as unset. The flag above is used as given, without
    // the game name added.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / gameName;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / gameName;
    return std::filesystem::current_path() / gameName;
}

std::string PrepareDataDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return ec.message();
    // Permissions alone do not tell (a read-only disk, a full one, another owner): write.
    const auto probe = dir / (".write-test-" + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

void GiveWayToOtherThreads() {
#if defined(__linux__)
    // On Linux the nice value belongs to the thread, and the threads it starts inherit it.
    (void)setpriority(PRIO_PROCESS, 0, 10);
#endif
}

DesktopPlatform::DesktopPlatform(DesktopPlatformOptions options) : options_(std::move(options)) {
    // The app has said already when it cannot be made (PrepareDataDirectory).
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
}

Reachability DesktopPlatform::InternetReachability() const {
    return options_.offline ? Reachability::NotReachable
                            : Reachability::ReachableViaLocalAreaNetwork;
}

int DesktopPlatform::SystemMemoryMB() const {
    std::ifstream in("/proc/meminfo");
    std::string key;
    long kb = 0;
    while (in >> key >> kb) {
        if (key == "MemTotal:") return static_cast<int>(kb / 1024);
        // Skips the unit after the number, which would otherwise be read as the next key.
        in.ignore(256, '\n');
    }
    // Fallback when MemTotal was not found. Dividing in steps keeps the product small: 4194304
    // pages of 4096 bytes give 4096 * 4096 / 1024 = 16384 MB.
    const long pages = ::sysconf(_SC_PHYS_PAGES), size = ::sysconf(_SC_PAGE_SIZE);
    return pages > 0 && size > 0 ? static_cast<int>(pages / 1024 * size / 1024) : 0;
}

void DesktopPlatform::SetScreenSize(int width, int height) {
    options_.screenWidth = std::max(1, width);
    options_.screenHeight = std::max(1, height);
}

bool DesktopPlatform::LaunchBrowser(const std::string& url) {
    if (options_.headless) {
        Log::Info(Str("engine: opening ", url));
        return true;
    }
#if defined(__EMSCRIPTEN__)
    // In the browser the page opens it in a new tab: web addresses only, never script.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Warning(Str("engine: cannot open ", url, ": not a web address"));
        return false;
    }
    MAIN_THREAD_EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    return true;
#else
    // The browser program with the address as a single argument; no shell is involved.
    pid_t pid = 0;
    std::string program = options_.browser;
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::Warning(Str("engine: cannot open ", url, ": ", program, " is not available"));
        return false;
    }
    // Its end is waited for on a thread of its own, so no finished child is left behind.
    std::thread([pid] {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
#endif
}

}  // namespace engine
