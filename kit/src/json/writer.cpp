#include "json/writer.hpp"

#include "text/display_characters.hpp"

#include <charconv>
#include <cmath>
#include <simdjson.h>

namespace tovrin::json::detail {

void Writer::string(std::string_view value) {
    if (!simdjson::validate_utf8(value.data(), value.size())) {
        ok_ = false;
        return;
    }
    static constexpr char hex[] = "0123456789abcdef";
    const auto appendEscape = [&](char32_t c) {
        out_.append("\\u");
        for (int shift = 12; shift >= 0; shift -= 4) {
            out_.push_back(hex[(c >> shift) & 0xF]);
        }
    };
    out_.push_back('"');
    while (!value.empty()) {
        const char c = value.front();
        switch (c) {
        case '"':
            out_.append("\\\"");
            break;
        case '\\':
            out_.append("\\\\");
            break;
        case '\n':
            out_.append("\\n");
            break;
        case '\r':
            out_.append("\\r");
            break;
        case '\t':
            out_.append("\\t");
            break;
        case '\b':
            out_.append("\\b");
            break;
        case '\f':
            out_.append("\\f");
            break;
        default: {
            // Every character a terminal acts on is escaped, DEL, the C1 controls and the
            // direction overrides too, which JSON would let stand raw: the document means the
            // same, and shows on a terminal as it is.
            const text::Decoded character = text::decodeFirst(value);
            if (text::isActedOn(character.codePoint)) {
                appendEscape(character.codePoint);
            } else {
                out_.append(value.substr(0, character.length));
            }
            value.remove_prefix(character.length);
            continue;
        }
        }
        value.remove_prefix(1);
    }
    out_.push_back('"');
}

void Writer::integer(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

void Writer::number(double value) {
    if (!std::isfinite(value)) {
        ok_ = false;
        return;
    }
    // The shortest text that reads back as the same double.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
}

} // namespace tovrin::json::detail

namespace tovrin::json {

std::optional<std::string> encodeText(std::string_view text) {
    detail::Writer writer;
    writer.string(text);
    if (!writer.ok()) {
        return std::nullopt;
    }
    return writer.take();
}

} // namespace tovrin::json
