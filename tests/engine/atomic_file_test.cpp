#include "engine/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/support/world_fixture.h"

namespace {

namespace fs = std::filesystem;

class ReadWholeFileTest : public testing_support::WorldTest {
  protected:
    fs::path Dir() { return platform().dataDir; }
};

// Whatever stands where a content or save file should be, the read answers at once: a
// directory made the stream throw, a pipe and /dev/zero never ended.
TEST_F(ReadWholeFileTest, OnlyRegularFilesWithinTheLimitAreRead) {
    std::ofstream(Dir() / "small.txt", std::ios::binary) << "twelve bytes";
    fs::create_directory(Dir() / "folder.png");
    ASSERT_EQ(::mkfifo((Dir() / "pipe.json").c_str(), 0600), 0);
    struct Case {
        fs::path path;
        size_t limit;
        std::optional<std::string> text;
        std::string why;
    };
    const Case cases[] = {
        {Dir() / "small.txt", 12, "twelve bytes", ""},
        {Dir() / "small.txt", 11, std::nullopt, "is larger than 11 bytes"},
        {Dir() / "folder.png", engine::kMaxReadBytes, std::nullopt, "is a directory"},
        {Dir() / "pipe.json", engine::kMaxReadBytes, std::nullopt, "is not a regular file"},
        {"/dev/zero", engine::kMaxReadBytes, std::nullopt, "is not a regular file"},
        {Dir() / "missing", engine::kMaxReadBytes, std::nullopt, "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(engine::ReadWholeFile(c.path, c.limit, &why), c.text) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
    }
}

}  // namespace

namespace {

std::string Read(const fs::path& p) {
    return engine::ReadWholeFile(p).value_or("<unreadable>");
}

class WriteFileAtomicallyTest : public testing_support::WorldTest {
  protected:
    fs::path Dir() { return platform().dataDir; }
};

// A save or preferences file that is a link: the rename put a regular file in the link's
// place, and the file the link named kept the old contents. The link stays now and what it
// names gets the new version; a link to nothing gets its file; what is no file is not
// replaced.
TEST_F(WriteFileAtomicallyTest, WritesThroughLinksAndReplacesNothingButFiles) {
    fs::create_directory(Dir() / "elsewhere");
    std::ofstream(Dir() / "elsewhere/real", std::ios::binary) << "old";
    fs::create_symlink("elsewhere/real", Dir() / "link");
    fs::create_symlink(Dir() / "link", Dir() / "link-to-link");
    fs::create_symlink("elsewhere/not-yet", Dir() / "dangling");
    fs::create_symlink("loop-b", Dir() / "loop-a");
    fs::create_symlink("loop-a", Dir() / "loop-b");
    fs::create_directory(Dir() / "folder");
    ASSERT_EQ(::mkfifo((Dir() / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        bool written;
        fs::path lands;  // where the bytes are found afterwards
        std::string why;
    } cases[] = {
        {"link", true, Dir() / "elsewhere/real", ""},
        {"link-to-link", true, Dir() / "elsewhere/real", ""},
        {"dangling", true, Dir() / "elsewhere/not-yet", ""},
        {"loop-a", false, {}, "is a chain of links that loops"},
        {"folder", false, {}, "is a directory; it is not replaced"},
        {"pipe", false, {}, "is a pipe; it is not replaced"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const std::string bytes = std::string("new for ") + c.name;
        EXPECT_EQ(engine::WriteFileAtomically(Dir() / c.name, bytes, &error, true), c.written);
        if (c.written) {
            EXPECT_TRUE(fs::is_symlink(Dir() / c.name)) << "the link stays a link";
            EXPECT_EQ(Read(c.lands), bytes);
        } else {
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
        }
    }
    EXPECT_EQ(Read(Dir() / "link.bak"), "old") << "the backup keeps the name the caller knows";
    EXPECT_TRUE(fs::is_fifo(Dir() / "pipe"));
    EXPECT_TRUE(fs::is_directory(Dir() / "folder"));
}

// Half-written versions of a stopped run stayed for ever; those of a process that is gone are
// removed, this process's and a running one's are kept.
TEST_F(WriteFileAtomicallyTest, TemporariesOfStoppedWritersAreRemoved) {
    const pid_t gone = [] {
        const pid_t pid = ::fork();
        if (pid == 0) ::_exit(0);
        ::waitpid(pid, nullptr, 0);
        return pid;
    }();
    const std::string mine = std::to_string(::getpid());
    for (const std::string& name : std::vector<std::string>{
             "save.tmp-" + std::to_string(gone), "prefs.txt.tmp-" + std::to_string(gone),
             "save.tmp-" + mine, "save.tmp-1", "notes.tmp-abc", "save.tmp-"})
        std::ofstream(Dir() / name) << "x";
    auto removed = engine::RemoveStaleTemporaries(Dir());
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<fs::path>{Dir() / ("prefs.txt.tmp-" + std::to_string(gone)),
                                              Dir() / ("save.tmp-" + std::to_string(gone))}));
    EXPECT_TRUE(fs::exists(Dir() / ("save.tmp-" + mine)));
    EXPECT_TRUE(fs::exists(Dir() / "save.tmp-1")) << "process 1 runs";
    EXPECT_TRUE(fs::exists(Dir() / "notes.tmp-abc"));
}

}  // namespace
