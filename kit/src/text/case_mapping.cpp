/*
 * Changes the case of UTF-8 text by decoding a character, mapping its code point and encoding the
 * result again. characterAt() decodes strictly, mapped() consults the C library's tables, and
 * appendUTF8() writes the bytes. capitalizingWords() walks the whole text through mapCharacters(),
 * while uppercasingFirst() decodes only the first character and copies the rest. One code point
 * maps to exactly one, so a letter whose upper case takes two letters, such as "ß", is not
 * expanded.
 */
#include "text/case_mapping.hpp"

#include <cstdint>
#include <cwctype>
#include <locale.h>

namespace tovrin::text {

namespace {

/// The C library's Unicode character tables (glibc builds "C.UTF-8" in); without them only ASCII
/// letters change case.
locale_t unicodeLocale() {
    // Created once and kept for the life of the process. A null result is kept too, so users of
    // the handle must test for it.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return locale;
}

/// One character of UTF-8 text: its code point and how many bytes it takes; a byte that does not
/// start a well-formed sequence is a character of its own with no code point.
struct Character {
    std::uint32_t codePoint = 0;
    std::size_t length = 1;
    bool wellFormed = false;
};

// `at` must lie inside the text, because the lead byte is read without a check.
Character characterAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    // The least code point that needs this length. It exposes overlong forms: C0 80 decodes to 0,
    // which is below 0x80.
    std::uint32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        // A stray continuation byte or a lead of F8 and above. The default Character has length 1,
        // so the caller moves on by a single byte.
        return {};
    }
    // Must come before the loop, which would otherwise read past a sequence cut short by the end.
    if (at + length > text.size()) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {};
        }
        codePoint = codePoint << 6 | (byte(i) & 0x3F);
    }
    // Also turns away surrogates, which UTF-8 may not encode.
    if (codePoint < smallest || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint < 0xE000)) {
        return {};
    }
    return {codePoint, length, true};
}

// Expects a code point of at most 0x10FFFF. U+00E9 gives C3 A9: 0xC0 with the top bits 3, then
// 0x80 with the low bits 0x29.
void appendUTF8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | codePoint >> 6);
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | codePoint >> 12);
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | codePoint >> 18);
        out += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

enum class Mapping { upper, lower };

std::uint32_t mapped(std::uint32_t codePoint, Mapping mapping) {
    const locale_t locale = unicodeLocale();
    // Without the locale, code points other than ASCII letters come back unchanged.
    if (locale == locale_t{}) {
        if (mapping == Mapping::upper && codePoint >= 'a' && codePoint <= 'z') {
            return codePoint - 'a' + 'A';
        }
        if (mapping == Mapping::lower && codePoint >= 'A' && codePoint <= 'Z') {
            return codePoint - 'A' + 'a';
        }
        return codePoint;
    }
    const auto wide = static_cast<wint_t>(codePoint);
    const wint_t result =
        mapping == Mapping::upper ? towupper_l(wide, locale) : towlower_l(wide, locale);
    return static_cast<std::uint32_t>(result);
}

bool isWhiteSpace(std::uint32_t codePoint) {
    const locale_t locale = unicodeLocale();
    if (locale == locale_t{}) {
        // The range from tab to carriage return also covers line feed, vertical tab and form feed.
        return codePoint == ' ' || (codePoint >= '\t' && codePoint <= '\r');
    }
    return iswspace_l(static_cast<wint_t>(codePoint), locale) != 0;
}

/// Copies `text`, mapping each character by `choose(character, isFirstOfWord)`.
template <class Choose>
std::string mapCharacters(std::string_view text, Choose choose) {
    std::string out;
    out.reserve(text.size());
    bool startOfWord = true;
    for (std::size_t at = 0; at < text.size();) {
        const Character character = characterAt(text, at);
        // An ill-formed byte counts as part of a word, so a letter right after it is put in lower
        // case.
        if (!character.wellFormed) {
            out += text[at];
            startOfWord = false;
        } else {
            appendUTF8(out, choose(character.codePoint, startOfWord));
            // Judged on the original character. Only white space starts a new word, so "o'neil"
            // becomes "O'neil" and "3D" becomes "3d".
            startOfWord = isWhiteSpace(character.codePoint);
        }
        at += character.length;
    }
    return out;
}

} // namespace

std::string uppercasingFirst(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const Character first = characterAt(text, 0);
    if (!first.wellFormed) {
        return std::string(text);
    }
    std::string out;
    // The mapped character may need more bytes than the original: at most 4 in place of at least
    // 1, hence 3 spare.
    out.reserve(text.size() + 3);
    appendUTF8(out, mapped(first.codePoint, Mapping::upper));
    out.append(text.substr(first.length));
    return out;
}

std::string capitalizingWords(std::string_view text) {
    return mapCharacters(text, [](std::uint32_t codePoint, bool startOfWord) {
        return mapped(codePoint, startOfWord ? Mapping::upper : Mapping::lower);
    });
}

} // namespace tovrin::text
