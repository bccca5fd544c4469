/*
 * Parses a rank's hexadecimal colour text into a 24-bit RGB number, and answers rankFallbackRGB
 * for text it cannot read.
 */
#include "tovrin/ui/rank_tint.hpp"

#include "tovrin/url_encoding.hpp"

#include <cstdint>
#include <limits>

namespace tovrin::ui {

std::uint32_t rankColorValue(std::string_view colour) {
    const auto first = colour.find_first_not_of('#');
    if (first == std::string_view::npos) {
        return rankFallbackRGB;
    }
    // Only the ends are trimmed. A character other than # exists here, so front() is valid.
    std::string_view digits = colour.substr(first, colour.find_last_not_of('#') - first + 1);
    bool negative = false;
    if (digits.front() == '+' || digits.front() == '-') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        return rankFallbackRGB;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0) {
            return rankFallbackRGB;
        }
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Checked after each digit, so a long text cannot wrap the 64-bit value.
        if (value > std::numeric_limits<std::uint32_t>::max()) {
            return rankFallbackRGB;
        }
    }
    // An unsigned number takes a minus sign only when it is zero.
    if (negative && value != 0) {
        return rankFallbackRGB;
    }
    // Eight digits keep their last six: FF123456 gives 123456.
    return static_cast<std::uint32_t>(value) & 0xFFFFFF;
}

} // namespace tovrin::ui
