/*
 * Replaces a file by way of a flushed temporary and a rename, reads a file whole, and renames a
 * damaged file to a time-stamped name. In the write path errors travel through errno until Fail
 * turns them into text, so each cleanup step there must preserve errno.
 */
#include "engine/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

namespace {
// Reads errno, so call it before other calls can overwrite it.
bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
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

bool WriteFileAtomically(const fs::path& path, std::string_view bytes, std::string* error,
                         bool keepBackup) {
    // It must share the target's directory because rename cannot cross file systems; the process
    // id keeps processes apart.
    const fs::path tmp = path.string() + ".tmp-" + std::to_string(::getpid());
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
        // write may accept fewer bytes than asked, so the loop resumes after the accepted part.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            // close can overwrite errno, which abandon still has to report.
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return abandon("cannot write " + tmp.string());
        }
        written += static_cast<size_t>(n);
    }
    // Close even when the flush failed, and report the first failure.
    int flushError = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && flushError == 0) flushError = errno;
    if (flushError != 0) {
        errno = flushError;
        return abandon("cannot flush " + tmp.string());
    }
    if (keepBackup && fs::exists(path)) {
        const fs::path bak = path.string() + ".bak";
        // A hard link keeps the old file in place until the rename below replaces it.
        ::unlink(bak.c_str());
        // link fails if the backup name exists, hence the unlink; copying covers file systems
        // without hard links.
        if (::link(path.c_str(), bak.c_str()) != 0) {
            std::error_code ec;
            fs::copy_file(path, bak, fs::copy_options::overwrite_existing, ec);
        }
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) return abandon("cannot replace " + path.string());
    SyncDirectory(path.parent_path());
    return true;
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // An empty file gives an empty string: inserting nothing sets failbit on out, which is not
    // consulted.
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return out.str();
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

}  // namespace engine
