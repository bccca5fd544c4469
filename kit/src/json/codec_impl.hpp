#pragma once

// The bodies of json::decode and json::encode. Included only by the kit's sources that instantiate
// them for a record (TOVRIN_JSON_CODEC below), so simdjson stays out of the public headers.

#include "tovrin/json/codec.hpp"
#include "tovrin/json/record.hpp"
#include "tovrin/sorvid_date.hpp"
#include "tovrin/url.hpp"

#include "json/writer.hpp"
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <simdjson.h>
#include <string>
#include <vector>

namespace tovrin::json::detail {

namespace od = simdjson::ondemand;

/// Filled in by the innermost codec that fails; each enclosing level prepends its key or index.
struct Failure {
    std::string path;
    std::string message;
};

bool syntaxFailure(simdjson::error_code error, Failure& failure);
bool typeFailure(od::json_type found, std::string_view expected, Failure& failure);
bool valueFailure(std::string message, Failure& failure);
void prependKey(Failure& failure, std::string_view key);
void prependIndex(Failure& failure, std::size_t index);

/// Reads the value's JSON type, failing on malformed input or on a type other than `wanted`.
inline bool expectType(od::value& value, od::json_type wanted, std::string_view expected,
                       Failure& failure) {
    od::json_type found;
    if (const auto error = value.type().get(found)) {
        return syntaxFailure(error, failure);
    }
    return found == wanted || typeFailure(found, expected, failure);
}

template <class T>
struct Codec;

template <>
struct Codec<std::int64_t> {
    static constexpr std::string_view expected = "an integer";
    static bool decode(od::value& value, std::int64_t& out, Failure& failure) {
        if (!expectType(value, od::json_type::number, expected, failure)) {
            return false;
        }
        od::number number;
        if (const auto error = value.get_number().get(number)) {
            return syntaxFailure(error, failure);
        }
        switch (number.get_number_type()) {
        case od::number_type::signed_integer:
            out = number.get_int64();
            return true;
        case od::number_type::unsigned_integer:
            return valueFailure("expected an integer, found " +
                                    std::to_string(number.get_uint64()) +
                                    ", which does not fit in 64 signed bits",
                                failure);
        case od::number_type::floating_point_number: {
            // A number written with a fraction or exponent is an integer when its value is whole.
            const double d = number.get_double();
            if (std::trunc(d) == d && d >= -0x1p63 && d < 0x1p63) {
                out = static_cast<std::int64_t>(d);
                return true;
            }
            Writer text;
            text.number(d);
            return valueFailure("expected an integer, found " + text.take(), failure);
        }
        }
        return valueFailure("expected an integer", failure);
    }
    static void encode(Writer& writer, std::int64_t value) { writer.integer(value); }
};

template <>
struct Codec<double> {
    static constexpr std::string_view expected = "a number";
    static bool decode(od::value& value, double& out, Failure& failure) {
        if (!expectType(value, od::json_type::number, expected, failure)) {
            return false;
        }
        od::number number;
        if (const auto error = value.get_number().get(number)) {
            return syntaxFailure(error, failure);
        }
        out = number.as_double();
        return true;
    }
    static void encode(Writer& writer, double value) { writer.number(value); }
};

template <>
struct Codec<bool> {
    static constexpr std::string_view expected = "a boolean";
    static bool decode(od::value& value, bool& out, Failure& failure) {
        if (!expectType(value, od::json_type::boolean, expected, failure)) {
            return false;
        }
        if (const auto error = value.get_bool().get(out)) {
            return syntaxFailure(error, failure);
        }
        return true;
    }
    static void encode(Writer& writer, bool value) { writer.boolean(value); }
};

template <>
struct Codec<std::string> {
    static constexpr std::string_view expected = "a string";
    static bool decode(od::value& value, std::string& out, Failure& failure) {
        if (!expectType(value, od::json_type::string, expected, failure)) {
            return false;
        }
        std::string_view text;
        if (const auto error = value.get_string().get(text)) {
            return syntaxFailure(error, failure);
        }
        out.assign(text);
        return true;
    }
    static void encode(Writer& writer, const std::string& value) { writer.string(value); }
};

/// The timestamp rule: seconds since 1970 as a number, or an ISO-8601 instant as text.
template <>
struct Codec<Instant> {
    static constexpr std::string_view expected =
        "a timestamp (seconds since 1970 or ISO-8601 text)";
    static bool decode(od::value& value, Instant& out, Failure& failure) {
        od::json_type found;
        if (const auto error = value.type().get(found)) {
            return syntaxFailure(error, failure);
        }
        if (found == od::json_type::number) {
            double seconds;
            if (!Codec<double>::decode(value, seconds, failure)) {
                return false;
            }
            out = instantFromSeconds(seconds);
            return true;
        }
        if (found != od::json_type::string) {
            return typeFailure(found, expected, failure);
        }
        std::string_view text;
        if (const auto error = value.get_string().get(text)) {
            return syntaxFailure(error, failure);
        }
        const auto instant = SorvidDate::parse(text);
        if (!instant) {
            return valueFailure("Not an ISO-8601 instant: " + std::string(text), failure);
        }
        out = *instant;
        return true;
    }
    static void encode(Writer& writer, Instant value) { writer.number(secondsSince1970(value)); }
};

template <WireEnum E>
struct Codec<E> {
    static constexpr std::string_view expected = "a string";
    static bool decode(od::value& value, E& out, Failure& failure) {
        std::string text;
        if (!Codec<std::string>::decode(value, text, failure)) {
            return false;
        }
        if (const auto known = fromWire<E>(text)) {
            out = *known;
            return true;
        }
        std::string names;
        for (const auto& entry : WireNames<E>::table) {
            names += names.empty() ? "\"" : ", \"";
            names += entry.second;
            names += '"';
        }
        return valueFailure("expected one of " + names + ", found \"" + text + "\"", failure);
    }
    static void encode(Writer& writer, E value) { writer.string(toWire(value)); }
};

template <class V>
struct Codec<std::optional<V>> {
    static constexpr std::string_view expected = Codec<V>::expected;
    static bool decode(od::value& value, std::optional<V>& out, Failure& failure) {
        od::json_type found;
        if (const auto error = value.type().get(found)) {
            return syntaxFailure(error, failure);
        }
        if (found == od::json_type::null) {
            out.reset();
            return true;
        }
        return Codec<V>::decode(value, out.emplace(), failure);
    }
    static void encode(Writer& writer, const std::optional<V>& value) {
        Codec<V>::encode(writer, *value); // absent values are left out by the enclosing object
    }
};

/// A URL travels as text; text that is not an absolute URL fails.
template <>
struct Codec<URL> {
    static constexpr std::string_view expected = "a URL";
    static bool decode(od::value& value, URL& out, Failure& failure) {
        std::string text;
        if (!Codec<std::string>::decode(value, text, failure)) {
            return false;
        }
        auto url = URL::parse(text);
        if (!url) {
            return valueFailure("expected a URL, found \"" + text + "\"", failure);
        }
        out = std::move(*url);
        return true;
    }
    static void encode(Writer& writer, const URL& value) { writer.string(value.text()); }
};

/// A URL that may be absent: a missing key, null, an empty text and a text that is not an absolute
/// URL all leave it absent; any other JSON type fails.
template <>
struct Codec<std::optional<URL>> {
    static constexpr std::string_view expected = "a URL";
    static bool decode(od::value& value, std::optional<URL>& out, Failure& failure) {
        od::json_type found;
        if (const auto error = value.type().get(found)) {
            return syntaxFailure(error, failure);
        }
        std::string text;
        if (found != od::json_type::null && !Codec<std::string>::decode(value, text, failure)) {
            return false;
        }
        out = URL::parse(text);
        return true;
    }
    static void encode(Writer& writer, const std::optional<URL>& value) {
        Codec<URL>::encode(writer, *value); // absent values are left out by the enclosing object
    }
};

template <class V>
struct Codec<std::vector<V>> {
    static constexpr std::string_view expected = "an array";
    static bool decode(od::value& value, std::vector<V>& out, Failure& failure) {
        if (!expectType(value, od::json_type::array, expected, failure)) {
            return false;
        }
        od::array array;
        if (const auto error = value.get_array().get(array)) {
            return syntaxFailure(error, failure);
        }
        out.clear();
        for (auto element : array) {
            od::value item;
            if (const auto error = element.get(item)) {
                prependIndex(failure, out.size());
                return syntaxFailure(error, failure);
            }
            if (!Codec<V>::decode(item, out.emplace_back(), failure)) {
                prependIndex(failure, out.size() - 1);
                return false;
            }
        }
        return true;
    }
    static void encode(Writer& writer, const std::vector<V>& values) {
        writer.raw('[');
        bool first = true;
        for (const auto& value : values) {
            if (!first) {
                writer.raw(',');
            }
            first = false;
            Codec<V>::encode(writer, value);
        }
        writer.raw(']');
    }
};

template <class V>
struct Codec<std::map<std::string, V>> {
    static constexpr std::string_view expected = "an object";
    static bool decode(od::value& value, std::map<std::string, V>& out, Failure& failure) {
        if (!expectType(value, od::json_type::object, expected, failure)) {
            return false;
        }
        od::object object;
        if (const auto error = value.get_object().get(object)) {
            return syntaxFailure(error, failure);
        }
        out.clear();
        for (auto member : object) {
            od::field field;
            std::string_view key;
            if (const auto error = std::move(member).get(field)) {
                return syntaxFailure(error, failure);
            }
            if (const auto error = field.unescaped_key().get(key)) {
                return syntaxFailure(error, failure);
            }
            std::string name(key);
            od::value item = field.value();
            if (!Codec<V>::decode(item, out[name], failure)) {
                prependKey(failure, name);
                return false;
            }
        }
        return true;
    }
    static void encode(Writer& writer, const std::map<std::string, V>& values) {
        writer.raw('{');
        bool first = true;
        for (const auto& [key, value] : values) {
            if (!first) {
                writer.raw(',');
            }
            first = false;
            writer.string(key);
            writer.raw(':');
            Codec<V>::encode(writer, value);
        }
        writer.raw('}');
    }
};

template <class V>
constexpr bool isOptional = false;
template <class V>
constexpr bool isOptional<std::optional<V>> = true;

template <Record T>
struct Codec<T> {
    static constexpr std::string_view expected = "an object";
    static_assert(fieldCount<T>() <= 64, "a record's fields are tracked in one 64-bit mask");

    static bool decode(od::value& value, T& out, Failure& failure) {
        if (!expectType(value, od::json_type::object, expected, failure)) {
            return false;
        }
        od::object object;
        if (const auto error = value.get_object().get(object)) {
            return syntaxFailure(error, failure);
        }
        std::uint64_t seen = 0;
        for (auto member : object) {
            od::field field;
            std::string_view key;
            if (const auto error = std::move(member).get(field)) {
                return syntaxFailure(error, failure);
            }
            if (const auto error = field.unescaped_key().get(key)) {
                return syntaxFailure(error, failure);
            }
            bool ok = true;
            std::size_t index = 0;
            forEachField<T>([&](const auto& f) {
                if (ok && f.key == key) {
                    seen |= std::uint64_t{1} << index;
                    od::value item = field.value();
                    ok = decodeMember(item, out.*(f.member), failure);
                    if (!ok) {
                        prependKey(failure, f.key);
                    }
                }
                ++index;
            });
            if (!ok) {
                return false;
            }
        }
        return checkRequired(seen, failure);
    }

    static void encode(Writer& writer, const T& value) {
        writer.raw('{');
        bool first = true;
        forEachField<T>([&](const auto& f) {
            const auto& member = value.*(f.member);
            using V = std::remove_cvref_t<decltype(member)>;
            if constexpr (isOptional<V>) {
                if (!member) {
                    return;
                }
            }
            if (!first) {
                writer.raw(',');
            }
            first = false;
            writer.string(f.key);
            writer.raw(':');
            Codec<V>::encode(writer, member);
        });
        writer.raw('}');
    }

private:
    template <class V>
    static bool decodeMember(od::value& item, V& member, Failure& failure) {
        return Codec<V>::decode(item, member, failure);
    }

    static bool checkRequired(std::uint64_t seen, Failure& failure) {
        bool ok = true;
        std::size_t index = 0;
        forEachField<T>([&](const auto& f) {
            using V = typename std::remove_cvref_t<decltype(f)>::ValueType;
            if (ok && !isOptional<V> && !(seen >> index & 1)) {
                ok = false;
                failure.path.clear();
                failure.message = "missing, expected " + std::string(Codec<V>::expected);
                prependKey(failure, f.key);
            }
            ++index;
        });
        return ok;
    }
};

/// Iterates `json` with this thread's parser over a padded copy and hands the root value to
/// `decodeRoot`; fails on malformed JSON, on a scalar root and on anything after the root value.
using RootDecoder = bool (*)(od::value& root, void* out, Failure& failure);
bool decodeDocument(std::string_view json, RootDecoder decodeRoot, void* out, Failure& failure);

} // namespace tovrin::json::detail

namespace tovrin::json {

template <class T>
std::expected<T, DecodeError> decode(std::string_view json) {
    T out{};
    detail::Failure failure;
    const auto decodeRoot = [](detail::od::value& root, void* target, detail::Failure& f) {
        return detail::Codec<T>::decode(root, *static_cast<T*>(target), f);
    };
    if (!detail::decodeDocument(json, decodeRoot, &out, failure)) {
        if (failure.path.starts_with('.')) {
            failure.path.erase(0, 1);
        }
        return std::unexpected(DecodeError{std::move(failure.path), std::move(failure.message)});
    }
    return out;
}

template <class T>
std::optional<std::string> encode(const T& value) {
    detail::Writer writer;
    detail::Codec<T>::encode(writer, value);
    if (!writer.ok()) {
        return std::nullopt;
    }
    return writer.take();
}

} // namespace tovrin::json

/// Instantiates decoding and encoding of T (use at namespace scope in one source of the kit).
#define TOVRIN_JSON_CODEC(T)                                                                       \
    template std::expected<T, ::tovrin::json::DecodeError> tovrin::json::decode<T>(                \
        std::string_view);                                                                         \
    template std::optional<std::string> tovrin::json::encode<T>(const T&)

/// Instantiates decoding and encoding of a record and of arrays of it.
#define TOVRIN_JSON_RECORD(T)                                                                      \
    TOVRIN_JSON_CODEC(T);                                                                          \
    TOVRIN_JSON_CODEC(std::vector<T>)
