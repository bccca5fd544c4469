#include "text/character_limit.hpp"

#include <glib.h>

namespace tovrin::ui {

namespace {

constexpr char32_t zeroWidthJoiner = 0x200D;
constexpr std::size_t maximumMarksPerCharacter = 30;

/// One code point of `text` from `at`, and its length in bytes; an ill-formed byte is read as a
/// code point that no rule joins to anything.
struct CodePoint {
    char32_t value = 0;
    std::size_t length = 1;
    bool wellFormed = false;
};

CodePoint readCodePoint(std::string_view text, std::size_t at) {
    const gunichar value =
        g_utf8_get_char_validated(text.data() + at, static_cast<gssize>(text.size() - at));
    if (value == static_cast<gunichar>(-1) || value == static_cast<gunichar>(-2)) {
        return {};
    }
    const char* next = g_utf8_next_char(text.data() + at);
    return {value, static_cast<std::size_t>(next - (text.data() + at)), true};
}

/// Whether `c` stays with the character before it: combining marks (variation selectors among
/// them), ZERO WIDTH NON-JOINER and JOINER, emoji modifiers and tag characters.
bool extendsCharacter(char32_t c) {
    switch (g_unichar_type(c)) {
    case G_UNICODE_NON_SPACING_MARK:
    case G_UNICODE_SPACING_MARK:
    case G_UNICODE_ENCLOSING_MARK:
        return true;
    default:
        return c == 0x200C || c == zeroWidthJoiner || (c >= 0x1F3FB && c <= 0x1F3FF) ||
               (c >= 0xE0020 && c <= 0xE007F);
    }
}

bool isRegionalIndicator(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

/// Controls stand alone: nothing joins them, and they join nothing.
bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace

std::string truncatedToCharacters(std::string_view text, std::size_t limit) {
    if (limit == 0) {
        return {};
    }
    std::size_t characters = 0;
    std::size_t keptEnd = 0; // where the first `limit - 1` characters end
    std::size_t marks = 0;
    std::size_t regionalIndicators = 0; // in a row, before the code point being read
    CodePoint previous;
    for (std::size_t at = 0; at < text.size();) {
        const CodePoint current = readCodePoint(text, at);
        bool joins = false;
        if (current.wellFormed && previous.wellFormed) {
            const char32_t c = current.value;
            if (previous.value == '\r') {
                joins = c == '\n';
            } else if (!isControl(previous.value) && !isControl(c)) {
                joins = (extendsCharacter(c) && marks < maximumMarksPerCharacter) ||
                        previous.value == zeroWidthJoiner ||
                        (isRegionalIndicator(c) && regionalIndicators % 2 == 1);
            }
        }
        if (joins) {
            marks += extendsCharacter(current.value) ? 1 : 0;
        } else {
            if (++characters == limit) {
                keptEnd = at;
            } else if (characters > limit) {
                return std::string(text.substr(0, keptEnd)) + "…";
            }
            marks = 0;
        }
        regionalIndicators =
            current.wellFormed && isRegionalIndicator(current.value) ? regionalIndicators + 1 : 0;
        previous = current;
        at += current.length;
    }
    return std::string(text);
}

} // namespace tovrin::ui
