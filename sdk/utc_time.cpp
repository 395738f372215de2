/*
 * Writes a clock time as UTC text by splitting its milliseconds since the epoch into whole
 * seconds, for the calendar fields, and a remainder, for the fraction.
 */
#include "sdk/utc_time.h"

#include <cstdio>
#include <ctime>

namespace sdk {

std::string UtcText(std::chrono::system_clock::time_point time) {
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    // 1500 ms gives second 1 here and 500 below: 1970-01-01T00:00:01.500Z.
    const std::time_t seconds = static_cast<std::time_t>(sinceEpoch / 1000);
    const int millis = static_cast<int>(sinceEpoch % 1000);
    std::tm tm{};
    ::gmtime_r(&seconds, &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  millis < 0 ? 0 : millis);
    return out;
}

}  // namespace sdk
