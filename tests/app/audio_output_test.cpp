// The desktop's sound device as a player meets it: without a device the game says so in one
// line of its own, with nothing of the audio library's around it.
#include "engine/desktop/audio_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/log.h"

namespace {

// Everything written to the process's stderr while `run` runs.
template <typename Run>
std::string StderrOf(Run run) {
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    const int saved = dup(2);
    dup2(fileno(capture), 2);
    run();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string text;
    std::rewind(capture);
    for (int c; (c = std::fgetc(capture)) != EOF;) text += static_cast<char>(c);
    std::fclose(capture);
    return text;
}

TEST(AudioOutputTest, OpeningTheDevicePrintsOnlyOurOwnLine) {
    engine::LogCapture log;
    bool device = false;
    const std::string printed = StderrOf([&] {
        engine::desktop::AudioOutput audio;
        device = audio.HasDevice();
    });
    // Our lines go to stderr too: each printed line must be one of the game's log lines.
    size_t start = 0;
    for (size_t end; (end = printed.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = printed.substr(start, end - start);
        EXPECT_EQ(line.rfind("[", 0), 0u) << "not a line of ours: " << line;
    }
    EXPECT_EQ(start, printed.size()) << "a partial line: " << printed.substr(start);
    const std::string said = device ? "desktop: sound on" : "desktop: no sound";
    EXPECT_TRUE(log.Contains(said)) << printed;
}

}  // namespace
