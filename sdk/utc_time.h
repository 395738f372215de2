// Wall-clock times as the services write them into their files: ISO 8601 in UTC with
// milliseconds, "2024-05-01T12:30:05.123Z".
#pragma once

#include <chrono>
#include <string>

namespace sdk {

std::string UtcText(std::chrono::system_clock::time_point time);

}  // namespace sdk
