#include "engine/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

namespace engine {
namespace fs = std::filesystem;

namespace {
// Reads errno, so call it before other calls can overwrite it.
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

std::atomic<void (*)(const fs::path&)> afterWrite{nullptr};

WriteStepHook& Hook() {
    static WriteStepHook hook = nullptr;
    return hook;
}

// What stands at path, without following a link there: "" for a regular file or nothing.
std::string InTheWay(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
    if (S_ISDIR(st.st_mode)) return "is a directory";
    if (S_ISFIFO(st.st_mode)) return "is a pipe";
    return "is not a regular file";
}

// A rename lasts through a crash once the directory itself is flushed. A bare file name has an
// empty parent path, hence ".".
void SyncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
}  // namespace

void SetWriteStepHook(WriteStepHook hook) {
    Hook() = hook;
}

void WriteStep(std::string_view step, const fs::path& path) {
    if (WriteStepHook hook = Hook()) hook(step, path);
}

fs::path WriteTarget(const fs::path& path, std::string* error) {
    fs::path at = path;
    // As many hops as the system itself follows before it gives up.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::error_code ec;
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) {
            if (error) *error = "cannot read the link " + at.string() + ": " + ec.message();
            return {};
        }
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    if (error) *error = path.string() + " is a chain of links that loops";
    return {};
}

bool WriteFileAtomically(const fs::path& linkOrFile, std::string_view bytes, std::string* error,
                         bool keepBackup) {
    const fs::path path = WriteTarget(linkOrFile, error);
    if (path.empty()) return false;
    if (const std::string what = InTheWay(path); !what.empty()) {
        if (error) *error = path.string() + " " + what + "; it is not replaced";
        return false;
    }
    const fs::path tmp = path.string() + ".tmp-" + std::to_string(::getpid());
    WriteStep("create", tmp);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(error, "cannot create " + tmp.string());
    // Removes the temporary file but reports the error that made us give up.
    auto abandon = [&](const std::string& what) {
        const int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        return Fail(error, what);
    };
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return abandon("cannot write " + tmp.string());
        }
        written += static_cast<size_t>(n);
    }
    // Close even when the flush failed, and report the first failure.
    WriteStep("flush", tmp);
    int flushError = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && flushError == 0) flushError = errno;
    if (flushError != 0) {
        errno = flushError;
        return abandon("cannot flush " + tmp.string());
    }
    if (keepBackup && fs::exists(path)) {
        // Beside the name the caller knows, where a recovery looks for it.
        const fs::path bak = linkOrFile.string() + ".bak";
        WriteStep("backup", bak);
        // A hard link keeps the old file in place until the rename below replaces it.
        ::unlink(bak.c_str());
        if (::link(path.c_str(), bak.c_str()) != 0) {
            std::error_code ec;
            fs::copy_file(path, bak, fs::copy_options::overwrite_existing, ec);
        }
    }
    WriteStep("rename", path);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return abandon("cannot replace " + path.string());
    SyncDirectory(path.parent_path());
    if (auto* hook = afterWrite.load()) hook(path);
    return true;
}

void SetAfterWriteHook(void (*hook)(const fs::path& written)) {
    afterWrite.store(hook);
}

std::optional<std::string> ReadWholeFile(const fs::path& path, size_t maxBytes,
                                         std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Non-blocking: a pipe in the file's place answers at once instead of waiting for a
    // writer that never comes. Regular files read the same either way.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return fail(std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return fail("is a directory");
    if (!S_ISREG(st.st_mode)) return fail("is not a regular file");
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return fail(tooLarge);

    std::string out(static_cast<size_t>(st.st_size), '\0');
    size_t have = 0;
    // Whatever the file holds now: it may have shrunk or grown since we looked.
    char more[4096];
    for (;;) {
        const bool intoOut = have < out.size();
        char* into = intoOut ? out.data() + have : more;
        const size_t room = intoOut ? out.size() - have : sizeof more;
        const ssize_t n = ::read(fd, into, room);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(std::strerror(errno));
        }
        if (n == 0) break;
        const auto got = static_cast<size_t>(n);
        if (intoOut) {
            have += got;
            continue;
        }
        if (have + got > maxBytes) return fail(tooLarge);
        out.append(more, got);
        have += got;
    }
    out.resize(have);
    return out;
}

fs::path SetFileAside(const fs::path& path) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    fs::path target = path.string() + ".corrupt-" + stamp;
    // A second file set aside within the same second gets "-1", a third "-2".
    for (int n = 1; fs::exists(target); ++n)
        target = path.string() + ".corrupt-" + stamp + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, target, ec);
    return ec ? fs::path{} : target;
}

std::vector<fs::path> RemoveStaleTemporaries(const fs::path& dir) {
    std::vector<fs::path> removed;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const size_t at = name.rfind(".tmp-");
        if (at == std::string::npos || at == 0) continue;
        const std::string digits = name.substr(at + 5);
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const auto pid = static_cast<pid_t>(std::stol(digits));
        // Only a writer that is gone: a running one (this process, or another game on the same
        // data directory) is still about to rename its file.
        if (pid == ::getpid() || pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        if (!it->is_regular_file(ec) || ec) {
            ec.clear();
            continue;
        }
        if (::unlink(it->path().c_str()) == 0) removed.push_back(it->path());
    }
    return removed;
}

}  // namespace engine
