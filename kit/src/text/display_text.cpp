#include "tovrin/display_text.hpp"

#include "text/display_characters.hpp"

#include <cstdint>
#include <cstdio>

namespace tovrin {

namespace text {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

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
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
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

} // namespace

std::string displayJSON(std::string_view document) {
    std::string out;
    out.reserve(document.size());
    while (!document.empty()) {
        const Decoded character = decodeFirst(document);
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
        const bool kept = (c == '\n' && layout.lineFeeds) || (c == '\t' && layout.tabs);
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
