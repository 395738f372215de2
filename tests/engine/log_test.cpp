#include "engine/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/atomic_file.h"
#include "tests/support/test_platform.h"

namespace engine {
namespace {

// A failure logged every frame for hours, over many starts, keeps the log within two files.
TEST(LogFile, GrowsToItsLimitThenStartsAfreshBesideTheLastOne) {
    testing_support::TestPlatform temp;  // for its temporary directory
    const std::filesystem::path file = temp.dataDir / "game.log";
    const std::filesystem::path last = temp.dataDir / "game.log.1";
    constexpr size_t kLimit = 1000;
    const std::string line(40, 'x');  // "[info] ", 41 characters and a newline: 49 bytes
    for (int start = 0; start < 3; ++start) {
        Log::SetStderrEnabled(false);
        Log::SetFile(file.string(), kLimit);
        for (int i = 0; i < 100; ++i) Log::Info(line + std::to_string(start));
        Log::SetFile("");
        Log::SetStderrEnabled(true);
        EXPECT_LE(std::filesystem::file_size(file), kLimit);
        EXPECT_LE(std::filesystem::file_size(last), kLimit);
        EXPECT_GT(std::filesystem::file_size(last), kLimit - 49);
        // The newest line is the file's last.
        const auto text = ReadWholeFile(file);
        ASSERT_TRUE(text);
        const std::string newest = line + std::to_string(start) + "\n";
        ASSERT_GE(text->size(), newest.size());
        EXPECT_EQ(text->substr(text->size() - newest.size()), newest);
    }
    // A file already over the limit when the game starts is set aside at once.
    std::ofstream(file, std::ios::trunc) << std::string(kLimit + 10, 'y');
    Log::SetFile(file.string(), kLimit);
    Log::SetFile("");
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    EXPECT_EQ(std::filesystem::file_size(last), kLimit + 10);
}

}  // namespace
}  // namespace engine
