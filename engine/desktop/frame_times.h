// Frame times as a player feels them: the typical frame (the median) and the slow ones (the
// 99th percentile), over a second of the loop or a benchmark's run.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace engine::desktop {

// The smallest frame time that `share` (0..1) of the frames do not exceed (the nearest
// rank); sorts `ms` in place. Zero for no frames.
inline double FramePercentile(std::vector<double>& ms, double share) {
    if (ms.empty()) return 0.0;
    std::sort(ms.begin(), ms.end());
    const double rank = std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(ms.size()));
    return ms[std::clamp<size_t>(static_cast<size_t>(rank), 1, ms.size()) - 1];
}

}  // namespace engine::desktop
