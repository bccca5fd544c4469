#include "tovrin/widgets/whitespace.hpp"

#include <array>
#include <cstdint>

namespace tovrin::widgets {

namespace {

// U+0009 and the Unicode category Zs (space separators).
constexpr std::array<char32_t, 18> horizontalSpaces{
    0x0009, 0x0020, 0x00A0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004,
    0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x202F, 0x205F, 0x3000,
};

bool isHorizontalSpace(char32_t c) {
    for (const char32_t space : horizontalSpaces) {
        if (space == c) {
            return true;
        }
    }
    return false;
}

/// The length in bytes of the UTF-8 sequence that `lead` starts, or 0 when it starts none.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        return 4;
    }
    return 0;
}

/// The code point of the sequence at `text[at]` of `length` bytes (already known to be whole).
char32_t codePoint(std::string_view text, std::size_t at, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    switch (length) {
    case 1:
        return byte(0);
    case 2:
        return (char32_t(byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3:
        return (char32_t(byte(0) & 0x0F) << 12) | (char32_t(byte(1) & 0x3F) << 6) |
               (byte(2) & 0x3F);
    default:
        return (char32_t(byte(0) & 0x07) << 18) | (char32_t(byte(1) & 0x3F) << 12) |
               (char32_t(byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    }
}

} // namespace

std::string_view trimHorizontalWhitespace(std::string_view text) {
    // From the front: whole sequences that are spaces.
    while (!text.empty()) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(text[0]));
        if (length == 0 || length > text.size() || !isHorizontalSpace(codePoint(text, 0, length))) {
            break;
        }
        text.remove_prefix(length);
    }
    // From the back: find where the last sequence starts, then test it.
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        while (start > 0 && text.size() - start < 4 &&
               (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
            --start;
        }
        const std::size_t length = sequenceLength(static_cast<unsigned char>(text[start]));
        if (length != text.size() - start || !isHorizontalSpace(codePoint(text, start, length))) {
            break;
        }
        text.remove_suffix(length);
    }
    return text;
}

} // namespace tovrin::widgets
