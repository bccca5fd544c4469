#pragma once

// Records as readable text, one "key: value" line per field, nested records and lists indented
// beneath their key. Everything comes from the records' field tables; the service's texts are
// written as displayText shows them, so none can steer the terminal or forge a line.

#include "tovrin/display_text.hpp"
#include "tovrin/instant.hpp"
#include "tovrin/json/record.hpp"

#include <charconv>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace tovrin::tool {

namespace detail {

using json::isMap;
using json::isOptional;
using json::isVector;

/// Whether a value takes lines of its own below its key.
template <class T>
constexpr bool isBlock() {
    if constexpr (isOptional<T>) {
        return isBlock<typename T::value_type>();
    } else {
        return json::Record<T> || isVector<T> || isMap<T>;
    }
}

inline std::string number(double value) {
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, written.ptr);
}

template <class T>
void writeValue(std::ostream& out, const T& value, int indent);

/// One value that fits on its key's line.
template <class T>
void writeScalar(std::ostream& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out << (value ? "yes" : "no");
    } else if constexpr (std::is_same_v<T, std::string>) {
        out << displayText(value);
    } else if constexpr (std::is_same_v<T, double>) {
        out << number(value);
    } else if constexpr (std::is_same_v<T, Instant>) {
        out << formatISO8601(value);
    } else if constexpr (json::WireEnum<T>) {
        out << json::toWire(value);
    } else if constexpr (json::BareString<T>) {
        out << displayText(value.rawValue);
    } else {
        out << value;
    }
}

/// What follows a key and its colon: the value on the same line, or a block below it.
template <class T>
void writeAfterKey(std::ostream& out, const T& value, int indent) {
    if constexpr (isOptional<T>) {
        if (value) {
            writeAfterKey(out, *value, indent);
        } else {
            out << " -\n";
        }
    } else if constexpr (isBlock<T>()) {
        out << '\n';
        writeValue(out, value, indent + 1);
    } else {
        out << ' ';
        writeScalar(out, value);
        out << '\n';
    }
}

template <class T>
void writeLine(std::ostream& out, std::string_view key, const T& value, int indent) {
    out << std::string(static_cast<std::size_t>(indent) * 2, ' ') << key << ':';
    writeAfterKey(out, value, indent);
}

template <class T>
void writeValue(std::ostream& out, const T& value, int indent) {
    if constexpr (json::Record<T>) {
        json::forEachField<T>(
            [&](const auto& field) { writeLine(out, field.key, value.*(field.member), indent); });
    } else if constexpr (isVector<T>) {
        if (value.empty()) {
            out << std::string(static_cast<std::size_t>(indent) * 2, ' ') << "(none)\n";
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            writeLine(out, "#" + std::to_string(i + 1), value[i], indent);
        }
    } else if constexpr (isMap<T>) {
        if (value.empty()) {
            out << std::string(static_cast<std::size_t>(indent) * 2, ' ') << "(none)\n";
        }
        for (const auto& [key, item] : value) {
            writeLine(out, displayText(key), item, indent);
        }
    } else {
        out << std::string(static_cast<std::size_t>(indent) * 2, ' ');
        writeScalar(out, value);
        out << '\n';
    }
}

} // namespace detail

/// Writes a record, or a list of them, as indented "key: value" lines.
template <class T>
void writeText(std::ostream& out, const T& value) {
    detail::writeValue(out, value, 0);
}

} // namespace tovrin::tool
