// The window's first frame, as a player waits for it: the splash shows before the scene's
// shaders are built, a level that starts in view is drawn in its very first frame, and the
// log says how long after the start the first frame came.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/image_decoder.h"
#include "tests/support/command.h"

namespace {

namespace fs = std::filesystem;

TEST(FirstFrameTest, TheFirstFrameShowsItsSceneAndItsTimeIsLogged) {
    const fs::path dir =
        fs::temp_directory_path() / ("first-frame-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const struct {
        const char* name;
        const char* args;
    } cases[] = {
        {"the splash", ""},
        {"a level in view from the start", "--scene GamePlay --level 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path shot = dir / "first.png";
        fs::remove(shot);
        // The GL driver is unloaded before a sanitized game's leak check, so what it keeps
        // cannot be told from the game's: leaks are the in-process render tests' to find.
        const std::string command =
            std::string("SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 ") + WASHER_GAME +
            " --data-dir " + testing_support::Quoted((dir / "data").string()) +
            " --frames 1 --screenshot " + testing_support::Quoted(shot.string()) + " " + c.args +
            " 2>&1";
        const testing_support::CommandRun run = testing_support::RunCommand(command);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("desktop: the first frame shown "), std::string::npos)
            << run.output;
        std::ifstream file(shot, std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        std::string error;
        const auto picture = engine::DecodeImage(bytes, 4096, error);
        ASSERT_TRUE(picture) << error;
        // What the window is cleared to where nothing is drawn: neither picture is mostly that.
        int cleared = 0;
        for (int y = 0; y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x) {
                const engine::Color32 p = picture->GetPixel(x, y);
                cleared +=
                    std::abs(p.r - 31) <= 2 && std::abs(p.g - 31) <= 2 && std::abs(p.b - 33) <= 2;
            }
        EXPECT_LT(cleared, picture->Width() * picture->Height() / 10);
    }
    fs::remove_all(dir);
}

}  // namespace
