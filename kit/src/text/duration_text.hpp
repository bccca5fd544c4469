#pragma once

#include <chrono>
#include <string>

namespace tovrin::text {

/// A bound's duration as its messages say it: "2 minutes", "1 minute", "90 s", "1500 ms".
std::string describeDuration(std::chrono::milliseconds duration);

} // namespace tovrin::text
