#pragma once

// Records as readable text: one "Key  value" line per field, the keys in words ("Play time", not
// "playTime") and aligned within their record, nested records and lists of records indented
// beneath their key. Everything comes from the records' field tables; what a value means is read
// from its type (a date, a yes/no, a count) and, for the few the type does not tell, from its key
// (a duration in seconds, an identifier that is not a count). The service's texts are written as
// displayBoundedText shows them, so none can steer the terminal, forge a line or run on without
// end.

#include "tovrin/app/readable.hpp"
#include "tovrin/app/text_table.hpp"
#include "tovrin/display_text.hpp"
#include "tovrin/instant.hpp"
#include "tovrin/json/record.hpp"
#include "tovrin/models/player_rank.hpp"
#include "tovrin/sorvid_date.hpp"

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tovrin::tool {

/// "playTime" as "Play time", "eloAfter" as "Elo after", "id" as "ID".
std::string keyInWords(std::string_view key);

/// Whether a field of this key holds a duration in whole seconds ("duration", "playTime").
bool isDurationKey(std::string_view key);

/// Whether a text of this key is a date the service writes as text ("joined"), shown like the
/// dates of the records when it reads as one.
bool isDateTextKey(std::string_view key);

/// Whether a number of this key names something rather than counts it (an "id", a "port", a
/// "season"), so that it is shown without grouping.
bool isIdentifierKey(std::string_view key);

namespace detail {

using json::isMap;
using json::isOptional;
using json::isVector;

/// Records that read as one word: a rank is its badge's name ("MVP"); its colour and priority
/// are for drawing and sorting, and --json keeps them.
template <class T>
constexpr bool isShownAsName = std::is_same_v<T, PlayerRank>;

template <class T>
constexpr bool isScalar() {
    if constexpr (isOptional<T>) {
        return isScalar<typename T::value_type>();
    } else {
        return isShownAsName<T> || (!json::Record<T> && !isVector<T> && !isMap<T>);
    }
}

/// Whether a value takes lines of its own below its key: records, lists of records and maps. A
/// list of plain values stays on its key's line.
template <class T>
constexpr bool isBlock() {
    if constexpr (isOptional<T>) {
        return isBlock<typename T::value_type>();
    } else if constexpr (isVector<T>) {
        return !isScalar<typename T::value_type>();
    } else {
        return !isShownAsName<T> && (json::Record<T> || isMap<T>);
    }
}

/// One value that fits on its key's line, as a person reads it.
template <class T>
std::string scalarText(const T& value, std::string_view key, Instant now) {
    if constexpr (isOptional<T>) {
        return value ? scalarText(*value, key, now) : "-";
    } else if constexpr (isVector<T>) {
        if (value.empty()) {
            return "(none)";
        }
        std::string text;
        for (const auto& element : value) {
            text += (text.empty() ? "" : ", ") + scalarText(element, key, now);
        }
        return text;
    } else if constexpr (std::is_same_v<T, PlayerRank>) {
        return displayBoundedText(value.displayName);
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "yes" : "no";
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (isDateTextKey(key)) {
            if (const auto date = SorvidDate::parse(value)) {
                return app::detailedDate(*date, now);
            }
        }
        return displayBoundedText(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return isDurationKey(key) && value >= -9e18 && value <= 9e18
                   ? app::readableDuration(static_cast<std::int64_t>(value))
                   : app::plainNumber(value);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        if (isDurationKey(key)) {
            return app::readableDuration(value);
        }
        return isIdentifierKey(key) ? std::to_string(value) : app::groupedCount(value);
    } else if constexpr (std::is_same_v<T, Instant>) {
        return app::detailedDate(value, now);
    } else if constexpr (json::WireEnum<T>) {
        return std::string(json::toWire(value));
    } else if constexpr (json::BareString<T>) {
        return displayBoundedText(value.rawValue);
    } else {
        return displayBoundedText(value.text());
    }
}

inline std::string indentation(int indent) {
    return std::string(static_cast<std::size_t>(indent) * 2, ' ');
}

/// What follows a key to bring its value to the column after the widest key and two spaces.
inline std::string padding(std::string_view key, std::size_t keyWidth) {
    const auto width = static_cast<std::size_t>(app::displayWidth(key));
    return std::string(keyWidth > width ? keyWidth - width + 2 : 2, ' ');
}

/// Whether every field of the record fits on one line, so that a list of them reads as a table.
template <class T>
constexpr bool hasOnlyScalarFields() {
    return []<class... Field>(std::type_identity<std::tuple<Field...>>) {
        return (isScalar<typename Field::ValueType>() && ...);
    }(std::type_identity<std::remove_cvref_t<decltype(T::fields())>>{});
}

/// A list of records that reads as a table: one row per record, one column per field.
template <class T>
constexpr bool isTableOfRecords() {
    if constexpr (isVector<T>) {
        using Element = typename T::value_type;
        if constexpr (json::Record<Element> && !isShownAsName<Element>) {
            return hasOnlyScalarFields<Element>();
        }
    }
    return false;
}

template <class T>
constexpr bool isNumber() {
    if constexpr (isOptional<T>) {
        return isNumber<typename T::value_type>();
    } else {
        return std::is_same_v<T, std::int64_t> || std::is_same_v<T, double>;
    }
}

/// One cell of a table of records: as on a key's line, but a date as briefly as a list shows it.
template <class T>
std::string cellText(const T& value, std::string_view key, Instant now) {
    if constexpr (std::is_same_v<T, Instant>) {
        return app::readableDate(value, now);
    } else if constexpr (std::is_same_v<T, std::optional<Instant>>) {
        return value ? app::readableDate(*value, now) : "-";
    } else {
        return scalarText(value, key, now);
    }
}

/// The table of a list of records whose fields all fit on one line: the fields' keys in words as
/// headings, numbers aligned right, texts free to be shortened.
template <class Element>
app::TextTable recordTable(const std::vector<Element>& records, Instant now) {
    std::vector<app::TextTable::Column> columns;
    json::forEachField<Element>([&](const auto& field) {
        using Value = typename std::remove_cvref_t<decltype(field)>::ValueType;
        const bool number = isNumber<Value>();
        columns.push_back({keyInWords(field.key),
                           number ? app::TextTable::Align::right : app::TextTable::Align::left,
                           !number});
    });
    app::TextTable table(std::move(columns));
    for (const Element& record : records) {
        std::vector<std::string> cells;
        json::forEachField<Element>([&](const auto& field) {
            cells.push_back(cellText(record.*(field.member), field.key, now));
        });
        table.addRow(std::move(cells));
    }
    return table;
}

/// How blocks are written: what near dates are told relative to, and how wide a table nested in a
/// block may be (0: as wide as its cells).
struct BlockStyle {
    Instant now{};
    int width = 0;
};

template <class T>
void writeBlock(std::ostream& out, const T& value, int indent, const BlockStyle& style);

/// One field: "Key  value" with the key padded to `keyWidth`, or the key alone with its block
/// below.
template <class T>
void writeField(std::ostream& out, const std::string& key, std::string_view wireKey,
                std::size_t keyWidth, const T& value, int indent, const BlockStyle& style) {
    if constexpr (isBlock<T>()) {
        if constexpr (isOptional<T>) {
            if (!value) {
                out << indentation(indent) << key << padding(key, keyWidth) << "-\n";
                return;
            }
            writeField(out, key, wireKey, keyWidth, *value, indent, style);
        } else {
            out << indentation(indent) << key << '\n';
            writeBlock(out, value, indent + 1, style);
        }
    } else {
        out << indentation(indent) << key << padding(key, keyWidth)
            << scalarText(value, wireKey, style.now) << '\n';
    }
}

template <class T>
void writeBlock(std::ostream& out, const T& value, int indent, const BlockStyle& style) {
    if constexpr (json::Record<T> && !isShownAsName<T>) {
        std::size_t keyWidth = 0;
        json::forEachField<T>([&](const auto& field) {
            keyWidth = std::max(keyWidth, keyInWords(field.key).size());
        });
        json::forEachField<T>([&](const auto& field) {
            writeField(out, keyInWords(field.key), field.key, keyWidth, value.*(field.member),
                       indent, style);
        });
    } else if constexpr (isTableOfRecords<T>()) {
        if (value.empty()) {
            out << indentation(indent) << "(none)\n";
            return;
        }
        const int margin = 2 * indent;
        std::stringstream table;
        recordTable(value, style.now)
            .write(table, {.aligned = true,
                           .width = style.width > margin ? style.width - margin
                                                         : std::numeric_limits<int>::max()});
        for (std::string line; std::getline(table, line);) {
            out << indentation(indent) << line << '\n';
        }
    } else if constexpr (isVector<T>) {
        if (value.empty()) {
            out << indentation(indent) << "(none)\n";
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
            writeField(out, "#" + std::to_string(i + 1), "", 0, value[i], indent, style);
        }
    } else if constexpr (isMap<T>) {
        if (value.empty()) {
            out << indentation(indent) << "(none)\n";
        }
        // The keys are the service's own texts, shown as sent.
        std::size_t keyWidth = 0;
        for (const auto& entry : value) {
            keyWidth = std::max(keyWidth, static_cast<std::size_t>(
                                              app::displayWidth(displayBoundedText(entry.first))));
        }
        for (const auto& [key, item] : value) {
            writeField(out, displayBoundedText(key), "", keyWidth, item, indent, style);
        }
    } else {
        out << indentation(indent) << scalarText(value, "", style.now) << '\n';
    }
}

} // namespace detail

/// Writes a record, or a list of them, as "Key  value" lines, its dates relative to `now`; a list
/// of records whose fields all fit on a line is a table, fitted to `width` columns (0: as wide as
/// its cells).
template <class T>
void writeText(std::ostream& out, const T& value, Instant now, int width = 0) {
    detail::writeBlock(out, value, 0, detail::BlockStyle{.now = now, .width = width});
}

} // namespace tovrin::tool
