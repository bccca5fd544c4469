#pragma once

// A record is an aggregate that describes its fields once, in a table:
//
//     struct NetworkStatus {
//         std::optional<std::int64_t> online;
//         std::string address;
//         static constexpr auto fields() {
//             return std::tuple{json::field("online", &NetworkStatus::online),
//                               json::field("address", &NetworkStatus::address)};
//         }
//     };
//
// Strict decoding and encoding (tovrin/json/codec.hpp), equality and hashing all come from that
// table. A field of type std::optional may be missing or null; every other field is required.
// Records are declared in namespace tovrin, where argument-dependent lookup finds their equality.

#include "tovrin/instant.hpp"

#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin::json {

template <class Record, class Value>
struct Field {
    using RecordType = Record;
    using ValueType = Value;
    std::string_view key;
    Value Record::*member;
};

/// One entry of a record's field table: the JSON key and the member that holds its value.
template <class Record, class Value>
constexpr Field<Record, Value> field(std::string_view key, Value Record::*member) {
    return {key, member};
}

template <class T>
concept Record = std::is_aggregate_v<T> && requires {
    T::fields();
};

/// Calls `visit(field)` for every entry of the record's table, in order.
template <Record T, class Visit>
constexpr void forEachField(Visit&& visit) {
    std::apply([&](const auto&... fields) { (visit(fields), ...); }, T::fields());
}

template <Record T>
constexpr std::size_t fieldCount() {
    return std::tuple_size_v<decltype(T::fields())>;
}

/// Enumerations travel as wire strings. Specialise WireNames with a table of (case, text) pairs:
///     template <> struct json::WireNames<Queue> {
///         static constexpr std::array table{std::pair{Queue::ranked, std::string_view{"ranked"}}};
///     };
template <class E>
struct WireNames;

template <class E>
concept WireEnum = std::is_enum_v<E> && requires {
    WireNames<E>::table;
};

/// The case whose wire text is exactly `text` (case-sensitive), or nothing.
template <WireEnum E>
constexpr std::optional<E> fromWire(std::string_view text) {
    for (const auto& [value, name] : WireNames<E>::table) {
        if (name == text) {
            return value;
        }
    }
    return std::nullopt;
}

/// The wire text of a case.
template <WireEnum E>
constexpr std::string_view toWire(E value) {
    for (const auto& [candidate, name] : WireNames<E>::table) {
        if (candidate == value) {
            return name;
        }
    }
    return {};
}

/// Every case of an enumeration, in the order of its table.
template <WireEnum E>
constexpr auto allCases() {
    std::array<E, WireNames<E>::table.size()> cases{};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        cases[i] = WireNames<E>::table[i].first;
    }
    return cases;
}

/// A value that travels as one bare JSON string, its `rawValue`, kept exactly as sent: any text is
/// valid, the empty text included.
///     struct ModeKey { std::string rawValue; };
template <class T>
concept BareString = !Record<T> && requires(T value) {
    { value.rawValue } -> std::same_as<std::string&>;
};

/// The shapes a field's value may have besides records and scalars.
template <class T>
constexpr bool isOptional = false;
template <class V>
constexpr bool isOptional<std::optional<V>> = true;
template <class T>
constexpr bool isVector = false;
template <class V>
constexpr bool isVector<std::vector<V>> = true;
template <class T>
constexpr bool isMap = false;
template <class V>
constexpr bool isMap<std::map<std::string, V>> = true;

template <class T>
std::size_t hashValue(const T& value);

namespace detail {
inline void combine(std::size_t& seed, std::size_t hash) {
    seed ^= hash + 0x9e3779b97f4a7c15ULL + (seed << 12) + (seed >> 4);
}
} // namespace detail

template <class T>
std::size_t hashValue(const T& value) {
    if constexpr (Record<T>) {
        std::size_t seed = fieldCount<T>();
        forEachField<T>(
            [&](const auto& f) { detail::combine(seed, hashValue(value.*(f.member))); });
        return seed;
    } else if constexpr (BareString<T>) {
        return std::hash<std::string>{}(value.rawValue);
    } else if constexpr (std::is_same_v<T, Instant>) {
        return std::hash<double>{}(secondsSince1970(value));
    } else if constexpr (requires {
                             typename T::value_type;
                             value.has_value();
                         }) {
        if (!value) {
            return 0;
        }
        std::size_t seed = 1;
        detail::combine(seed, hashValue(*value));
        return seed;
    } else if constexpr (requires {
                             value.begin();
                             value.end();
                             typename T::value_type;
                         } &&
                         !std::is_same_v<T, std::string>) {
        std::size_t seed = value.size();
        for (const auto& element : value) {
            detail::combine(seed, hashValue(element));
        }
        return seed;
    } else if constexpr (requires {
                             value.first;
                             value.second;
                         }) {
        std::size_t seed = hashValue(value.first);
        detail::combine(seed, hashValue(value.second));
        return seed;
    } else {
        return std::hash<T>{}(value);
    }
}

} // namespace tovrin::json

namespace tovrin {

/// Records compare equal field by field.
template <json::Record T>
bool operator==(const T& a, const T& b) {
    bool equal = true;
    json::forEachField<T>([&](const auto& f) { equal = equal && a.*(f.member) == b.*(f.member); });
    return equal;
}

} // namespace tovrin

/// Records hash consistently with their equality.
template <tovrin::json::Record T>
struct std::hash<T> {
    std::size_t operator()(const T& value) const noexcept { return tovrin::json::hashValue(value); }
};

#pragma GCC visibility pop
