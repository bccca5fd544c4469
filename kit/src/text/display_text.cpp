/*
 * Prepares text for display by escaping characters that a terminal would act on and by cutting
 * long text at character boundaries. decodeFirst() is the strict UTF-8 reader behind all of it:
 * each loop takes one sequence from it and steps over a single byte when it reports length 0.
 * displayText() writes escapes for people, while displayJSON() writes JSON's own so that the
 * document keeps its meaning. truncatedToCharacters() counts what a reader sees as one character,
 * which may span several code points.
 */
#include "tovrin/display_text.hpp"

#include "text/display_characters.hpp"

#include <cstdint>
#include <cstdio>
#include <cwctype>
#include <locale.h>

namespace tovrin {

namespace text {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

// The text must not be empty, since its first byte is read at once.
Decoded decodeFirst(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return {1, lead};
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    // The range the second byte must fall in, which rules out overlong forms, surrogates and
    // code points beyond U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        // E0 80 80 would be a three-byte form of U+0000, and ED A0 80 would be the surrogate
        // U+D800.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        // F0 80 would start a code point below U+10000, and F4 90 one past U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {};
    }
    if (text.size() < length) {
        return {};
    }
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < low || second > high) {
        return {};
    }
    // Starts at the second byte again because its six bits have yet to be added to the code point.
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!isContinuation(byte)) {
            return {};
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    return {length, codePoint};
}

} // namespace text

namespace {

using text::Decoded;
using text::decodeFirst;
using text::isActedOn;
using text::isControl;

void appendByteEscape(std::string& out, unsigned char byte) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02x", byte);
    out += escape;
}

void appendCodePointEscape(std::string& out, char32_t codePoint) {
    char escape[16];
    std::snprintf(escape, sizeof escape, "\\u{%04x}", static_cast<unsigned>(codePoint));
    out += escape;
}

constexpr char32_t zeroWidthJoiner = 0x200D;
constexpr std::size_t maximumMarksPerCharacter = 30;

/// Whether `c` stays with the character before it: combining marks (variation selectors among
/// them, by the C library's Unicode tables, which glibc builds into "C.UTF-8"), ZERO WIDTH
/// NON-JOINER and JOINER, emoji modifiers and tag characters.
bool extendsCharacter(char32_t c) {
    // Initialised before `combining`, which needs it. If the locale or the class is missing, only
    // the fixed ranges below count.
    static const locale_t unicode = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    static const wctype_t combining = unicode ? ::wctype_l("combining", unicode) : wctype_t{};
    return (combining != wctype_t{} &&
            ::iswctype_l(static_cast<wint_t>(c), combining, unicode) != 0) ||
           c == 0x200C || c == zeroWidthJoiner || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F);
}

bool isRegionalIndicator(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

} // namespace

// Returns the text unchanged when it has at most `limit` characters, otherwise its first `limit -
// 1` and an ellipsis, so the result still fits. "abcd" with limit 3 gives "ab…": "c" is the third
// character and sets keptEnd to 2, then "d" proves the text too long.
std::string truncatedToCharacters(std::string_view text, std::size_t limit) {
    if (limit == 0) {
        return {};
    }
    std::size_t characters = 0;
    std::size_t keptEnd = 0; // where the first `limit - 1` characters end
    std::size_t marks = 0;
    std::size_t regionalIndicators = 0; // in a row, before the code point being read
    Decoded previous;
    for (std::size_t at = 0; at < text.size();) {
        const Decoded current = decodeFirst(text.substr(at));
        // An ill-formed byte is a character that no rule joins to anything.
        bool joins = false;
        if (current.length > 0 && previous.length > 0) {
            const char32_t c = current.codePoint;
            if (previous.codePoint == '\r') {
                // A carriage return and line feed are one character; nothing else joins a carriage
                // return.
                joins = c == '\n';
            } else if (!isControl(previous.codePoint) && !isControl(c)) {
                // Three ways to join: an extending mark, anything after a joiner, and the second
                // half of a flag. After 30 marks the next one starts a new character unless it
                // follows a joiner. An odd count of regional indicators means a pair is still
                // open, so four in a row make two flags.
                joins = (extendsCharacter(c) && marks < maximumMarksPerCharacter) ||
                        previous.codePoint == zeroWidthJoiner ||
                        (isRegionalIndicator(c) && regionalIndicators % 2 == 1);
            }
        }
        if (joins) {
            marks += extendsCharacter(current.codePoint) ? 1 : 0;
        } else {
            // Only remembers where to cut; whether a cut is needed shows when one more character
            // begins.
            if (++characters == limit) {
                keptEnd = at;
            } else if (characters > limit) {
                return std::string(text.substr(0, keptEnd)) + "…";
            }
            marks = 0;
        }
        regionalIndicators = current.length > 0 && isRegionalIndicator(current.codePoint)
                                 ? regionalIndicators + 1
                                 : 0;
        // An ill-formed byte leaves length 0 here, which keeps the next character from joining it.
        previous = current;
        at += current.length > 0 ? current.length : 1;
    }
    return std::string(text);
}

// Cuts before escaping, so no escape is split, but the escapes can make the result longer than the
// limit.
std::string displayBoundedText(std::string_view text, DisplayLayout layout) {
    // Fewer bytes are fewer characters.
    return displayText(text.size() > shownCharacterLimit
                           ? truncatedToCharacters(text, shownCharacterLimit)
                           : std::string(text),
                       layout);
}

std::string displayJSON(std::string_view document) {
    std::string out;
    out.reserve(document.size());
    while (!document.empty()) {
        const Decoded character = decodeFirst(document);
        // An ill-formed byte is copied as it stands, unlike in displayText().
        const std::size_t length = character.length == 0 ? 1 : character.length;
        const char32_t c = character.codePoint;
        // A C0 control cannot stand raw in valid JSON; DEL and the rest can.
        if (character.length > 0 && c >= 0x7F && isActedOn(c)) {
            char escape[16];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out.append(document.substr(0, length));
        }
        document.remove_prefix(length);
    }
    return out;
}

std::string displayText(std::string_view text, DisplayLayout layout) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const Decoded character = decodeFirst(text);
        if (character.length == 0) {
            appendByteEscape(out, static_cast<unsigned char>(text[0]));
            text.remove_prefix(1);
            continue;
        }
        const char32_t c = character.codePoint;
        // A line feed or tab stays raw only where the layout allows it.
        const bool kept = (c == '\n' && layout.lineFeeds) || (c == '\t' && layout.tabs);
        // ASCII controls take the short byte form, so escape becomes "\x1b".
        if (!kept && c < 0x80 && isControl(c)) {
            appendByteEscape(out, static_cast<unsigned char>(c));
        } else if (!kept && isActedOn(c)) {
            appendCodePointEscape(out, c);
        } else {
            out.append(text.substr(0, character.length));
        }
        text.remove_prefix(character.length);
    }
    return out;
}

} // namespace tovrin
