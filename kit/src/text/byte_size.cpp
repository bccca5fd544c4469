/*
 * Picks the largest unit that divides the count exactly, so nothing is rounded: 1,048,577 stays in
 * bytes.
 */
#include "text/byte_size.hpp"

namespace tovrin::text {

std::string describeSize(std::size_t bytes) {
    constexpr std::size_t kibibyte = 1024;
    constexpr std::size_t mebibyte = 1024 * kibibyte;
    // Zero is divisible by everything; the test sends it on to "0 bytes".
    if (bytes != 0 && bytes % mebibyte == 0) {
        return std::to_string(bytes / mebibyte) + " MiB";
    }
    if (bytes != 0 && bytes % kibibyte == 0) {
        return std::to_string(bytes / kibibyte) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}

} // namespace tovrin::text
