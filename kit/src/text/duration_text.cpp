/*
 * Picks the largest unit that divides the duration exactly, so nothing is rounded: 120,500 ms
 * stays "120500 ms".
 */
#include "text/duration_text.hpp"

namespace tovrin::text {

std::string describeDuration(std::chrono::milliseconds duration) {
    const auto count = duration.count();
    // Zero would divide evenly; it falls through to "0 ms".
    if (count != 0 && count % 60'000 == 0) {
        return std::to_string(count / 60'000) + (count == 60'000 ? " minute" : " minutes");
    }
    if (count != 0 && count % 1000 == 0) {
        return std::to_string(count / 1000) + " s";
    }
    return std::to_string(count) + " ms";
}

} // namespace tovrin::text
