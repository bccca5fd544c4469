#include "json/writer.hpp"

#include <charconv>
#include <cmath>
#include <simdjson.h>

namespace tovrin::json::detail {

void Writer::string(std::string_view text) {
    if (!simdjson::validate_utf8(text.data(), text.size())) {
        ok_ = false;
        return;
    }
    static constexpr char hex[] = "0123456789abcdef";
    out_.push_back('"');
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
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
        default:
            if (byte < 0x20) {
                out_.append("\\u00");
                out_.push_back(hex[byte >> 4]);
                out_.push_back(hex[byte & 0xF]);
            } else {
                out_.push_back(c);
            }
        }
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
