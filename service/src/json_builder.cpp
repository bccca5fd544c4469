/*
 * Builds one JSON document as text, call by call, and throws std::logic_error when a call would
 * make it malformed. A stack of open objects and arrays, levels_, records whether each still is
 * empty and whether a key awaits its value. Values and opening brackets go through beforeValue,
 * which checks that stack and writes the commas of arrays, while key writes those of objects. When
 * a value or closing bracket leaves the stack empty, complete_ is set: later writes throw and str
 * hands out the text.
 */
#include "tovrin/demo/json_builder.hpp"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace tovrin::demo {

std::string quoteJSON(std::string_view text) {
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\b':
            quoted += "\\b";
            break;
        case '\f':
            quoted += "\\f";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                quoted += "\\u00";
                quoted += hexDigits[(c >> 4) & 0xF];
                quoted += hexDigits[c & 0xF];
            } else {
                // Bytes of multi-byte UTF-8 sequences pass through unchanged.
                quoted += c;
            }
        }
    }
    quoted += '"';
    return quoted;
}

// Has to run before the value's text is appended. Inside an object, key has already written the
// comma, so this just uses up the waiting key; in an array the first value gets no comma and later
// ones do.
void JsonBuilder::beforeValue(std::string_view what) {
    if (complete_) {
        throw std::logic_error("JSON " + std::string(what) + " written after the document ended");
    }
    if (levels_.empty()) {
        return;
    }
    Level& level = levels_.back();
    if (level.scope == Scope::object) {
        if (!level.awaitingValue) {
            throw std::logic_error("JSON " + std::string(what) +
                                   " written inside an object where a key belongs");
        }
        level.awaitingValue = false;
        return;
    }
    if (!level.empty) {
        out_ += ',';
    }
    level.empty = false;
}

JsonBuilder& JsonBuilder::beginObject() {
    beforeValue("object");
    out_ += '{';
    // Pushed after beforeValue, which has to update the enclosing level and not the new one.
    levels_.push_back({Scope::object});
    return *this;
}

JsonBuilder& JsonBuilder::beginArray() {
    beforeValue("array");
    out_ += '[';
    levels_.push_back({Scope::array});
    return *this;
}

void JsonBuilder::close(Scope scope, char bracket) {
    if (levels_.empty() || levels_.back().scope != scope) {
        throw std::logic_error(std::string("JSON '") + bracket + "' written with no matching " +
                               (scope == Scope::object ? "object" : "array") + " open");
    }
    if (levels_.back().awaitingValue) {
        throw std::logic_error("JSON object closed after a key without its value");
    }
    levels_.pop_back();
    out_ += bracket;
    // Closing the outermost level ends the document; closing an inner one leaves it open.
    complete_ = levels_.empty();
}

JsonBuilder& JsonBuilder::endObject() {
    close(Scope::object, '}');
    return *this;
}

JsonBuilder& JsonBuilder::endArray() {
    close(Scope::array, ']');
    return *this;
}

JsonBuilder& JsonBuilder::key(std::string_view name) {
    // An empty stack means the document has not begun or has already ended; neither can take a
    // key.
    if (levels_.empty() || levels_.back().scope != Scope::object || levels_.back().awaitingValue) {
        throw std::logic_error("JSON key \"" + std::string(name) +
                               "\" written where no key belongs");
    }
    Level& level = levels_.back();
    if (!level.empty) {
        out_ += ',';
    }
    level.empty = false;
    level.awaitingValue = true;
    out_ += quoteJSON(name);
    out_ += ':';
    return *this;
}

JsonBuilder& JsonBuilder::value(std::string_view text) {
    beforeValue("string");
    out_ += quoteJSON(text);
    complete_ = levels_.empty();
    return *this;
}

JsonBuilder& JsonBuilder::value(bool flag) {
    beforeValue("boolean");
    out_ += flag ? "true" : "false";
    complete_ = levels_.empty();
    return *this;
}

JsonBuilder& JsonBuilder::value(std::nullptr_t) {
    beforeValue("null");
    out_ += "null";
    complete_ = levels_.empty();
    return *this;
}

JsonBuilder& JsonBuilder::value(double number) {
    if (!std::isfinite(number)) {
        throw std::logic_error("JSON cannot hold the number " + std::to_string(number));
    }
    char text[32];
    // to_chars writes the shortest text that reads back as the same double, at most 24 characters,
    // without a terminator, so written.ptr marks the end.
    const auto written = std::to_chars(text, text + sizeof text, number);
    return appendNumber(std::string(text, written.ptr));
}

JsonBuilder& JsonBuilder::appendNumber(const std::string& digits) {
    beforeValue("number");
    out_ += digits;
    complete_ = levels_.empty();
    return *this;
}

const std::string& JsonBuilder::str() const {
    if (!complete_) {
        throw std::logic_error(out_.empty() ? "JSON document is empty"
                                            : "JSON document still has an open object or array");
    }
    return out_;
}

} // namespace tovrin::demo
