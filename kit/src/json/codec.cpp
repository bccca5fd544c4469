#include "json/codec_impl.hpp"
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
};

} // namespace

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

void prependKey(Failure& failure, std::string_view key) {
    failure.path.insert(0, key);
    failure.path.insert(0, 1, '.');
}

void prependIndex(Failure& failure, std::size_t index) {
    failure.path.insert(0, "[" + std::to_string(index) + "]");
}

bool decodeDocument(std::string_view json, RootDecoder decodeRoot, void* out, Failure& failure) {
    thread_local ThreadParser state;
    const char* padded = state.pad(json);
    od::document document;
    if (const auto error =
            state.parser.iterate(padded, json.size(), state.capacity).get(document)) {
        return syntaxFailure(error, failure);
    }
    od::json_type type;
    if (const auto error = document.type().get(type)) {
        return syntaxFailure(error, failure);
    }
    if (type != od::json_type::object && type != od::json_type::array) {
        return typeFailure(type, "an object or an array", failure);
    }
    od::value root;
    if (const auto error = document.get_value().get(root)) {
        return syntaxFailure(error, failure);
    }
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
