#include "engine/desktop/frame_times.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::desktop {
namespace {

TEST(FramePercentile, TheTypicalAndTheSlowFrameOfASecond) {
    // Sixty frames of 5 ms with a stutter of 80 ms: the median stays at 5, the 99th
    // percentile is the stutter. The order the frames came in does not matter.
    std::vector<double> stutter(60, 5.0);
    stutter[17] = 80.0;
    std::vector<double> ramp;
    for (int i = 100; i >= 1; --i) ramp.push_back(i);
    const struct {
        const char* what;
        std::vector<double> ms;
        double share, expected;
    } cases[] = {
        {"no frames", {}, 0.5, 0.0},
        {"one frame", {12.0}, 0.99, 12.0},
        {"a stutter, median", stutter, 0.5, 5.0},
        {"a stutter, 99th percentile", stutter, 0.99, 80.0},
        {"1 to 100 ms, median", ramp, 0.5, 50.0},
        {"1 to 100 ms, 99th percentile", ramp, 0.99, 99.0},
        {"1 to 100 ms, the slowest", ramp, 1.0, 100.0},
    };
    for (auto c : cases) EXPECT_EQ(FramePercentile(c.ms, c.share), c.expected) << c.what;
}

}  // namespace
}  // namespace engine::desktop
