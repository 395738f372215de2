#include "engine/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
