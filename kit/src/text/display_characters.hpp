#pragma once

// The characters of UTF-8 text as the kit's displays and JSON writer read them.

#include <cstddef>
#include <string_view>

namespace tovrin::text {

/// The well-formed UTF-8 sequence at the start of `text`: its length and code point, or a length
/// of 0 when the first byte starts none (stray continuation, overlong form, surrogate, beyond
/// U+10FFFF, cut short).
struct Decoded {
    std::size_t length = 0;
    char32_t codePoint = 0;
};

Decoded decodeFirst(std::string_view text);

/// Whether a terminal or a bar acts on `c` instead of showing it: a control character (C0, DEL,
/// C1) or a bidirectional override or isolate (U+202A–U+202E, U+2066–U+2069).
constexpr bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}
constexpr bool isBidirectionalControl(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}
constexpr bool isActedOn(char32_t c) {
    return isControl(c) || isBidirectionalControl(c);
}

} // namespace tovrin::text
