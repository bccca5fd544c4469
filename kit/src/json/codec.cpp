/*
 * Runs the decoding of one JSON document and supplies the parts that typed codecs share: failure
 * reporting, exact integer reading and skipping of unknown values. decodeDocument copies the text
 * into a per-thread padded buffer, starts simdjson's on-demand parser on it, hands the root to the
 * caller's decoder and then checks that nothing follows. That parser examines a value only when it
 * is read, so skipped values are walked in full to find errors in them. Failures start with an
 * empty path at the innermost level, and enclosing levels prepend to it.
 */
#include "json/codec_impl.hpp"
#include <algorithm>
#include <limits>
#include <memory>

namespace tovrin::json::detail {

namespace {

std::string_view typeName(od::json_type type) {
    switch (type) {
    case od::json_type::array:
        return "an array";
    case od::json_type::object:
        return "an object";
    case od::json_type::number:
        return "a number";
    case od::json_type::string:
        return "a string";
    case od::json_type::boolean:
        return "a boolean";
    case od::json_type::null:
        return "null";
    }
    return "an unknown value";
}

/// This thread's parser and the padded copy of the document it reads.
struct ThreadParser {
    od::parser parser;
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;

    // Copies the document to the front of the buffer and zeroes the padding after it, because
    // simdjson reads past the text and a reused buffer may still hold bytes of a longer document.
    // The next call overwrites or replaces the buffer, so views into an earlier document must be
    // gone by then.
    const char* pad(std::string_view json) {
        const std::size_t needed = json.size() + simdjson::SIMDJSON_PADDING;
        if (needed > capacity) {
            buffer = std::make_unique<char[]>(needed);
            capacity = needed;
        }
        std::copy(json.begin(), json.end(), buffer.get());
        std::fill(buffer.get() + json.size(), buffer.get() + needed, '\0');
        return buffer.get();
    }

    /// Gives back what a large document needed, so that a thread keeps at most a small parser
    /// between documents.
    void shrink() {
        constexpr std::size_t keptCapacity = 1024 * 1024;
        if (capacity > keptCapacity) {
            parser = od::parser{};
            buffer.reset();
            capacity = 0;
        }
    }
};

} // namespace

// Like the other failure functions, returns false so that a codec can report and return in one
// statement.
bool syntaxFailure(simdjson::error_code error, Failure& failure) {
    failure.path.clear();
    failure.message = std::string("invalid JSON: ") + simdjson::error_message(error);
    return false;
}

bool typeFailure(od::json_type found, std::string_view expected, Failure& failure) {
    failure.path.clear();
    failure.message =
        "expected " + std::string(expected) + ", found " + std::string(typeName(found));
    return false;
}

bool valueFailure(std::string message, Failure& failure) {
    failure.path.clear();
    failure.message = std::move(message);
    return false;
}

// Called from the inside out: prependIndex with 2 and then prependKey with "items" gives
// ".items[2]"; decode removes the leading dot.
void prependKey(Failure& failure, std::string_view key) {
    failure.path.insert(0, key);
    failure.path.insert(0, 1, '.');
}

void prependIndex(Failure& failure, std::size_t index) {
    failure.path.insert(0, "[" + std::to_string(index) + "]");
}

std::string_view numberText(od::value& value) {
    std::string_view text = value.raw_json_token();
    const auto end = text.find_last_not_of(" \t\n\r");
    return text.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// Works on the decimal digits, so nothing is rounded: "12.50e1" gives digits 1250 and exponent -1,
// and dropping the trailing zero leaves 125 with exponent 0, which is exactly 125.
std::optional<WholeNumber> wholeNumberOf(std::string_view text) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    at += negative ? 1 : 0;
    // The value is `digits` times ten to the power `exponent`.
    std::string digits;
    std::int64_t exponent = 0;
    const std::size_t integerStart = at;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        digits += text[at];
    }
    if (at == integerStart || (text[integerStart] == '0' && at - integerStart > 1)) {
        return std::nullopt; // no digits, or a leading zero
    }
    if (at < text.size() && text[at] == '.') {
        const std::size_t fractionStart = ++at;
        for (; at < text.size() && isDigit(text[at]); ++at) {
            digits += text[at];
            --exponent;
        }
        if (at == fractionStart) {
            return std::nullopt;
        }
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool negativeExponent = at < text.size() && text[at] == '-';
        at += at < text.size() && (text[at] == '-' || text[at] == '+') ? 1 : 0;
        // Far past any 64-bit integer's exponent, the exact figure no longer matters.
        constexpr std::int64_t cap = 1'000'000'000;
        const std::size_t exponentStart = at;
        std::int64_t written = 0;
        for (; at < text.size() && isDigit(text[at]); ++at) {
            // Capping at each step keeps written * 10 + 9 far inside 64 bits, however many
            // exponent digits there are.
            written = std::min(cap, written * 10 + (text[at] - '0'));
        }
        if (at == exponentStart) {
            return std::nullopt;
        }
        exponent += negativeExponent ? -written : written;
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    const auto first = digits.find_first_not_of('0');
    // Zero is settled before the exponent counts, so "0e999" and "-0.0" are both exactly 0.
    if (first == std::string::npos) {
        return WholeNumber{WholeNumber::Kind::exact, 0};
    }
    digits.erase(0, first);
    const auto last = digits.find_last_not_of('0');
    exponent += static_cast<std::int64_t>(digits.size() - 1 - last);
    digits.resize(last + 1);
    // With trailing zeros gone, a negative exponent means a nonzero digit stays behind the decimal
    // point: 1.5 is 15 with exponent -1.
    if (exponent < 0) {
        return WholeNumber{WholeNumber::Kind::fraction, 0};
    }
    constexpr std::size_t mostDigits = 19; // 9223372036854775807
    // Checked before zeros are appended, which bounds the string to 19 digits; any 19-digit number
    // fits in the unsigned magnitude. 1e19 needs 20 digits and stops here.
    if (exponent > static_cast<std::int64_t>(mostDigits) ||
        digits.size() + static_cast<std::size_t>(exponent) > mostDigits) {
        return WholeNumber{WholeNumber::Kind::outOfRange, 0};
    }
    digits.append(static_cast<std::size_t>(exponent), '0');
    std::uint64_t magnitude = 0;
    for (const char digit : digits) {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    constexpr std::uint64_t largest = std::numeric_limits<std::int64_t>::max();
    // The negative range reaches one further, so -9223372036854775808 passes while its positive
    // counterpart does not.
    if (magnitude > largest + (negative ? 1 : 0)) {
        return WholeNumber{WholeNumber::Kind::outOfRange, 0};
    }
    if (negative) {
        // The minimum is returned by name because its magnitude has no positive int64_t to negate.
        return WholeNumber{WholeNumber::Kind::exact, magnitude == largest + 1
                                                         ? std::numeric_limits<std::int64_t>::min()
                                                         : -static_cast<std::int64_t>(magnitude)};
    }
    return WholeNumber{WholeNumber::Kind::exact, static_cast<std::int64_t>(magnitude)};
}

namespace {

// Reads the value through the getter for its type, and arrays and objects element by element,
// since each getter reports malformed text of its own kind. Stops at the first error, without
// adding the inner keys or indexes to the path.
bool skipValidatedAt(od::value& value, std::int32_t depth, Failure& failure) {
    if (depth > maximumDepth) {
        return valueFailure("invalid JSON: nested deeper than " + std::to_string(maximumDepth) +
                                " arrays and objects",
                            failure);
    }
    od::json_type type;
    if (const auto error = value.type().get(type)) {
        return syntaxFailure(error, failure);
    }
    switch (type) {
    case od::json_type::array: {
        od::array array;
        if (const auto error = value.get_array().get(array)) {
            return syntaxFailure(error, failure);
        }
        for (auto element : array) {
            if (const auto error = element.error()) {
                return syntaxFailure(error, failure);
            }
            if (!skipValidatedAt(element.value_unsafe(), depth + 1, failure)) {
                return false;
            }
        }
        return true;
    }
    case od::json_type::object: {
        od::object object;
        if (const auto error = value.get_object().get(object)) {
            return syntaxFailure(error, failure);
        }
        for (auto member : object) {
            if (const auto error = member.error()) {
                return syntaxFailure(error, failure);
            }
            od::field& field = member.value_unsafe();
            std::string_view key; // unescaped only to check its escapes
            if (const auto error = field.unescaped_key().get(key)) {
                return syntaxFailure(error, failure);
            }
            if (!skipValidatedAt(field.value(), depth + 1, failure)) {
                return false;
            }
        }
        return true;
    }
    case od::json_type::number: {
        od::number number;
        if (const auto error = value.get_number().get(number)) {
            return syntaxFailure(error, failure);
        }
        return true;
    }
    case od::json_type::string: {
        std::string_view text;
        if (const auto error = value.get_string().get(text)) {
            return syntaxFailure(error, failure);
        }
        return true;
    }
    case od::json_type::boolean: {
        bool flag;
        if (const auto error = value.get_bool().get(flag)) {
            return syntaxFailure(error, failure);
        }
        return true;
    }
    case od::json_type::null: {
        bool null = false;
        if (const auto error = value.is_null().get(null)) {
            return syntaxFailure(error, failure);
        }
        return null ||
               valueFailure("invalid JSON: a value that begins like null but is not null", failure);
    }
    }
    return valueFailure("invalid JSON: an unknown value", failure);
}

} // namespace

bool skipValidated(od::value& value, Failure& failure) {
    // Starts from the value's own depth in the document, so the levels already around it count
    // towards maximumDepth.
    return skipValidatedAt(value, value.current_depth(), failure);
}

bool decodeDocument(std::string_view json, RootDecoder decodeRoot, void* out, Failure& failure) {
    thread_local ThreadParser state;
    // Runs shrink on every way out, after document, declared later, has been destroyed. Text views
    // into the buffer or the parser may not outlive this call.
    struct ShrinkAfterwards {
        ThreadParser& state;
        ~ShrinkAfterwards() { state.shrink(); }
    } shrinkAfterwards{state};
    const char* padded = state.pad(json);
    od::document document;
    // Takes the text's length and the buffer's full size, which tells simdjson that the padding is
    // there.
    if (const auto error =
            state.parser.iterate(padded, json.size(), state.capacity).get(document)) {
        return syntaxFailure(error, failure);
    }
    od::json_type type;
    if (const auto error = document.type().get(type)) {
        return syntaxFailure(error, failure);
    }
    // Scalars are turned away here because simdjson refuses to give a scalar document as a value.
    if (type != od::json_type::object && type != od::json_type::array) {
        return typeFailure(type, "an object or an array", failure);
    }
    od::value root;
    if (const auto error = document.get_value().get(root)) {
        return syntaxFailure(error, failure);
    }
    // On failure out may be partly filled; decode then discards it. The check for trailing content
    // needs the root to have been read to its end.
    if (!decodeRoot(root, out, failure)) {
        return false;
    }
    // Past the root's last token the document has no location left; one there is trailing content.
    if (document.current_location().error() != simdjson::OUT_OF_BOUNDS) {
        return valueFailure("invalid JSON: content after the end of the document", failure);
    }
    return true;
}

} // namespace tovrin::json::detail
