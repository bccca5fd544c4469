#pragma once

// The bodies of json::decode and json::encode. Included only by the kit's sources that instantiate
// them for a record (TOVRIN_JSON_RECORD below), so simdjson stays out of the public headers. The
// kit's own sources include it through json/kit_records.hpp, which declares its records extern.

#include "tovrin/json/codec.hpp"
#include "tovrin/json/record.hpp"
#include "tovrin/sorvid_date.hpp"
#include "tovrin/url.hpp"

#include "json/writer.hpp"
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <simdjson.h>
#include <string>
#include <tuple>
#include <utility>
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

/// How deep arrays and objects may nest in a document.
inline constexpr std::int32_t maximumDepth = 512;

/// Reads a value that no field decodes, checking that all of it is valid JSON, nested no deeper
/// than maximumDepth.
bool skipValidated(od::value& value, Failure& failure);

/// A JSON number's decimal text read as a 64-bit integer, exactly.
struct WholeNumber {
    enum class Kind { exact, fraction, outOfRange };
    Kind kind;
    std::int64_t value;
};
/// Nothing when `text` is not a JSON number. Numbers too large for a double count too: they are
/// valid JSON, and only out of an integer's range.
std::optional<WholeNumber> wholeNumberOf(std::string_view text);

/// The text of the number `value` holds, without the white space after it.
std::string_view numberText(od::value& value);

/// Reads the value's JSON type, failing on malformed input or on a type other than `wanted`.
/// The type comes from the value's first character, so a value that only begins like null is
/// reported as the malformed JSON it is.
inline bool expectType(od::value& value, od::json_type wanted, std::string_view expected,
                       Failure& failure) {
    od::json_type found;
    if (const auto error = value.type().get(found)) {
        return syntaxFailure(error, failure);
    }
    if (found == wanted) {
        return true;
    }
    bool null = false;
    if (found == od::json_type::null && value.is_null().get(null) != simdjson::SUCCESS) {
        return valueFailure("invalid JSON: a value that begins like null but is not null", failure);
    }
    return typeFailure(found, expected, failure);
}

template <class T>
struct Codec;

template <>
struct Codec<std::int64_t> {
    static constexpr std::string_view expected = "an integer";
    [[gnu::always_inline]] static bool decode(od::value& value, std::int64_t& out,
                                              Failure& failure) {
        // Nearly every integer is written plainly; anything else leaves the value unread.
        if (value.get_int64().get(out) == simdjson::SUCCESS) {
            return true;
        }
        return decodeUnusual(value, out, failure);
    }
    static void encode(Writer& writer, std::int64_t value) { writer.integer(value); }

private:
    [[gnu::noinline]] static bool decodeUnusual(od::value& value, std::int64_t& out,
                                                Failure& failure) {
        if (!expectType(value, od::json_type::number, expected, failure)) {
            return false;
        }
        // Decided from the number's own decimal text: a double cannot hold every 64-bit integer,
        // nor tell 1.00000000000000001 from 1.
        const std::string_view text = numberText(value);
        const auto whole = wholeNumberOf(text);
        if (!whole) {
            od::number number;
            return syntaxFailure(value.get_number().get(number), failure);
        }
        switch (whole->kind) {
        case WholeNumber::Kind::exact:
            out = whole->value;
            return true;
        case WholeNumber::Kind::fraction:
            return valueFailure("expected an integer, found " + shortened(text), failure);
        case WholeNumber::Kind::outOfRange:
            return valueFailure("expected an integer, found " + shortened(text) +
                                    ", which does not fit in 64 signed bits",
                                failure);
        }
        return valueFailure("expected an integer", failure);
    }

    static std::string shortened(std::string_view text) {
        constexpr std::size_t shown = 40;
        return text.size() <= shown ? std::string(text) : std::string(text.substr(0, shown)) + "…";
    }
};

template <>
struct Codec<double> {
    static constexpr std::string_view expected = "a number";
    [[gnu::always_inline]] static bool decode(od::value& value, double& out, Failure& failure) {
        if (value.get_double().get(out) == simdjson::SUCCESS) {
            return true;
        }
        return decodeUnusual(value, out, failure);
    }
    static void encode(Writer& writer, double value) { writer.number(value); }

private:
    [[gnu::noinline]] static bool decodeUnusual(od::value& value, double& out, Failure& failure) {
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
};

template <>
struct Codec<bool> {
    static constexpr std::string_view expected = "a boolean";
    [[gnu::always_inline]] static bool decode(od::value& value, bool& out, Failure& failure) {
        if (value.get_bool().get(out) == simdjson::SUCCESS) {
            return true;
        }
        return decodeUnusual(value, out, failure);
    }
    static void encode(Writer& writer, bool value) { writer.boolean(value); }

private:
    [[gnu::noinline]] static bool decodeUnusual(od::value& value, bool& out, Failure& failure) {
        if (!expectType(value, od::json_type::boolean, expected, failure)) {
            return false;
        }
        return syntaxFailure(value.get_bool().get(out), failure);
    }
};

// Document text is read eight bytes at a time. The document is padded (decodeDocument), so a read
// that starts inside it may run past its end.

inline std::uint64_t wordAt(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

/// The bits of a word read from memory that hold its first `bytes` bytes (1 to 8).
constexpr std::uint64_t firstBytesMask(std::size_t bytes) {
    if (bytes >= 8) {
        return ~std::uint64_t{0};
    }
    return std::endian::native == std::endian::little ? (std::uint64_t{1} << (8 * bytes)) - 1
                                                      : ~std::uint64_t{0} << (64 - 8 * bytes);
}

/// Whether `text`, which lies inside the document, may hold a backslash. Exact on little-endian
/// machines; elsewhere it may also say so for text without one, which only costs a slower path.
inline bool mayHoldBackslash(std::string_view text) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highBits = 0x8080808080808080;
    for (std::size_t at = 0; at < text.size(); at += 8) {
        const std::uint64_t x = wordAt(text.data() + at) ^ (ones * '\\');
        const std::uint64_t zeroBytes = (x - ones) & ~x & highBits;
        if ((zeroBytes & firstBytesMask(text.size() - at)) != 0) {
            return true;
        }
    }
    return false;
}

/// A string value's text unescaped into the parser's buffer, or why there is none.
[[gnu::noinline]] inline bool decodeEscapedText(od::value& value, std::string_view& out,
                                                Failure& failure) {
    if (value.get_string().get(out) == simdjson::SUCCESS) {
        return true;
    }
    if (!expectType(value, od::json_type::string, "a string", failure)) {
        return false;
    }
    return syntaxFailure(value.get_string().get(out), failure);
}

/// A string value's text, unescaped, valid while the document is being read. Text without escapes
/// is taken straight from the document; only text with escapes is unescaped into a copy.
[[gnu::always_inline]] inline bool decodeText(od::value& value, std::string_view& out,
                                              Failure& failure) {
    // The token runs from the opening quote to the next structural character.
    const std::string_view token = value.raw_json_token();
    const std::size_t close = token.rfind('"');
    if (token.starts_with('"') && close != 0 && close != std::string_view::npos) {
        const std::string_view text = token.substr(1, close - 1);
        od::raw_json_string consumed;
        if (!mayHoldBackslash(text) &&
            value.get_raw_json_string().get(consumed) == simdjson::SUCCESS) {
            out = text;
            return true;
        }
    }
    return decodeEscapedText(value, out, failure);
}

template <>
struct Codec<std::string> {
    static constexpr std::string_view expected = "a string";
    static bool decode(od::value& value, std::string& out, Failure& failure) {
        std::string_view text;
        if (!decodeText(value, text, failure)) {
            return false;
        }
        // Copied straight into the string's own buffer: assign's general path, which allows for
        // text that overlaps the string, costs more than the copy itself for short text. The
        // operation copies the text's own length: libstdc++ 12 may hand it the grown capacity.
        out.resize_and_overwrite(text.size(), [text](char* buffer, std::size_t) {
            std::memcpy(buffer, text.data(), text.size());
            return text.size();
        });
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
            const std::string_view text = numberText(value);
            double seconds;
            if (!Codec<double>::decode(value, seconds, failure)) {
                return false;
            }
            out = instantFromSeconds(seconds);
            return isWithinCalendar(out) || outsideCalendarFailure(text, failure);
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
        return isWithinCalendar(out) || outsideCalendarFailure(text, failure);
    }
    [[gnu::noinline]] static bool outsideCalendarFailure(std::string_view text, Failure& failure) {
        return valueFailure("expected a date in the years 0001 to 9999, found " + std::string(text),
                            failure);
    }
    static void encode(Writer& writer, Instant value) {
        if (writer.options().dates == DateForm::seconds) {
            writer.number(secondsSince1970(value));
        } else if (isWithinCalendar(value)) {
            writer.string(formatISO8601(value));
        } else {
            writer.fail();
        }
    }
};

/// Any string, kept exactly as sent.
template <BareString T>
struct Codec<T> {
    static constexpr std::string_view expected = "a string";
    static bool decode(od::value& value, T& out, Failure& failure) {
        return Codec<std::string>::decode(value, out.rawValue, failure);
    }
    static void encode(Writer& writer, const T& value) { writer.string(value.rawValue); }
};

template <WireEnum E>
struct Codec<E> {
    static constexpr std::string_view expected = "a string";
    static bool decode(od::value& value, E& out, Failure& failure) {
        std::string_view text;
        if (!decodeText(value, text, failure)) {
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
        return valueFailure("expected one of " + names + ", found \"" + std::string(text) + "\"",
                            failure);
    }
    static void encode(Writer& writer, E value) { writer.string(toWire(value)); }
};

template <class V>
struct Codec<std::optional<V>> {
    static constexpr std::string_view expected = Codec<V>::expected;
    static bool decode(od::value& value, std::optional<V>& out, Failure& failure) {
        bool null = false;
        if (const auto error = value.is_null().get(null)) {
            // Text beginning with "n" that is not null: let the value's own codec say what it is.
            if (error != simdjson::INCORRECT_TYPE) {
                return syntaxFailure(error, failure);
            }
        } else if (null) {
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

/// Where an array's elements gather while it is decoded, so that the array itself is allocated
/// once, at its final size. Each thread keeps one buffer per element type and depth of nesting.
/// When the gathered elements nearly fill the buffer, the buffer itself becomes the array (no
/// element is moved), and a buffer of the same capacity is allocated when that depth is next used;
/// otherwise the elements move into an array of their exact size and the buffer keeps its capacity
/// (up to a bound) for the next array.
template <class V>
class GatheringBuffer {
public:
    GatheringBuffer() : slot_(take()), elements(slot_.elements) {}
    ~GatheringBuffer() {
        elements.clear();
        if (elements.capacity() * sizeof(V) > keptBytes) {
            elements = {};
        }
        --perThread().depth;
    }
    GatheringBuffer(const GatheringBuffer&) = delete;
    GatheringBuffer& operator=(const GatheringBuffer&) = delete;

    /// Gives the gathered elements to `out`, whose spare room is then at most a quarter of its
    /// elements.
    void deliver(std::vector<V>& out) {
        const std::size_t spare = elements.capacity() - elements.size();
        if (!elements.empty() && spare <= elements.size() / 4) {
            slot_.nextCapacity = elements.capacity();
            out = std::move(elements);
            elements.clear(); // a moved-from vector is valid but unspecified
        } else {
            out.assign(std::make_move_iterator(elements.begin()),
                       std::make_move_iterator(elements.end()));
        }
    }

private:
    struct Slot {
        std::vector<V> elements;
        /// The capacity of the buffer last handed over, to be allocated again on next use.
        std::size_t nextCapacity = 0;
    };
    struct PerThread {
        std::deque<Slot> slots;
        std::size_t depth = 0;
    };

    static constexpr std::size_t keptBytes = 256 * 1024;

    static PerThread& perThread() {
        static thread_local PerThread state;
        return state;
    }

    static Slot& take() {
        PerThread& state = perThread();
        if (state.slots.size() == state.depth) {
            state.slots.emplace_back();
        }
        Slot& slot = state.slots[state.depth++];
        if (slot.nextCapacity != 0) {
            slot.elements.reserve(std::min(slot.nextCapacity, keptBytes / sizeof(V)));
            slot.nextCapacity = 0;
        }
        return slot;
    }

    Slot& slot_;

public:
    std::vector<V>& elements;
};

template <class V>
struct Codec<std::vector<V>> {
    static constexpr std::string_view expected = "an array";
    static bool decode(od::value& value, std::vector<V>& out, Failure& failure) {
        od::array array;
        if (value.get_array().get(array) != simdjson::SUCCESS) {
            if (!expectType(value, od::json_type::array, expected, failure)) {
                return false;
            }
            return syntaxFailure(value.get_array().get(array), failure);
        }
        GatheringBuffer<V> gathering;
        std::vector<V>& gathered = gathering.elements;
        for (auto element : array) {
            if (const auto error = element.error()) {
                syntaxFailure(error, failure);
                prependIndex(failure, gathered.size());
                return false;
            }
            if (!Codec<V>::decode(element.value_unsafe(), gathered.emplace_back(), failure)) {
                prependIndex(failure, gathered.size() - 1);
                return false;
            }
        }
        gathering.deliver(out);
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

/// Whether a raw key (the text after its opening quote) holds an escape sequence. Up to the first
/// quote: a key without a backslash before it ends there.
inline bool hasEscape(const od::raw_json_string& key) {
    for (const char* c = key.raw(); *c != '"'; ++c) {
        if (*c == '\\') {
            return true;
        }
    }
    return false;
}

/// The text of a raw key without escapes: up to its closing quote.
inline std::string_view rawKeyText(const char* raw) {
    return std::string_view(raw, static_cast<std::size_t>(std::strchr(raw, '"') - raw));
}

/// What decoding needs of a record's field table, worked out once at compile time.
template <Record T>
struct FieldTable {
    static constexpr auto fields = T::fields();
    static constexpr std::size_t count = fieldCount<T>();

    template <std::size_t I>
    using ValueAt = typename std::tuple_element_t<I, decltype(T::fields())>::ValueType;

    template <std::size_t... I>
    static constexpr std::array<std::string_view, count> keysOf(std::index_sequence<I...>) {
        return {std::get<I>(fields).key...};
    }
    template <std::size_t... I>
    static constexpr std::uint64_t requiredOf(std::index_sequence<I...>) {
        return ((isOptional<ValueAt<I>> ? std::uint64_t{0} : std::uint64_t{1} << I) | ... |
                std::uint64_t{0});
    }

    static constexpr std::array<std::string_view, count> keys =
        keysOf(std::make_index_sequence<count>{});
    /// One bit per field that must be present.
    static constexpr std::uint64_t requiredMask = requiredOf(std::make_index_sequence<count>{});
};

/// Reads and writes a record through its field table. Instantiated only through RecordCodec, so
/// each record's body is compiled once, in its own source.
template <Record T>
struct FieldTableCodec {
    static constexpr std::string_view expected = "an object";
    using Table = FieldTable<T>;
    static constexpr std::size_t count = Table::count;
    static_assert(count <= 64, "a record's fields are tracked in one 64-bit mask");

    static bool decode(od::value& value, T& out, Failure& failure) {
        od::object object;
        if (value.get_object().get(object) != simdjson::SUCCESS) {
            if (!expectType(value, od::json_type::object, expected, failure)) {
                return false;
            }
            return syntaxFailure(value.get_object().get(object), failure);
        }
        std::uint64_t seen = 0;
        // Services write a record's keys in one order; the key after the last one found is tried
        // first.
        std::size_t next = 0;
        for (auto member : object) {
            if (const auto error = member.error()) {
                return syntaxFailure(error, failure);
            }
            // Used in place: copying a field out of its result is measurably slow.
            od::field& field = member.value_unsafe();
            const char* raw = field.key().raw();
            std::size_t index = next;
            if (!keyAtIs(next, raw, std::make_index_sequence<count>{})) {
                index = matchRawKey(raw, std::make_index_sequence<count>{});
                std::string_view key;
                if (index == count && hasEscape(field.key())) {
                    if (const auto error = field.unescaped_key().get(key)) {
                        return syntaxFailure(error, failure);
                    }
                    index = matchKey(key);
                }
                if (index == count) {
                    // A key the record does not know: its value is read only to check it.
                    if (!skipValidated(field.value(), failure)) {
                        prependKey(failure, key.empty() ? rawKeyText(raw) : key);
                        return false;
                    }
                    continue;
                }
            }
            if ((seen >> index & 1) != 0) {
                valueFailure("appears twice in one object", failure);
                prependKey(failure, keys[index]);
                return false;
            }
            // One decoding of each field, however its key was found, keeps the record's code small.
            if (!decodeField(index, field.value(), out, failure,
                             std::make_index_sequence<count>{})) {
                prependKey(failure, keys[index]);
                return false;
            }
            seen |= std::uint64_t{1} << index;
            next = index + 1;
        }
        return (seen & requiredMask) == requiredMask || missingFailure(seen, failure);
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
    static constexpr const auto& keys = Table::keys;
    static constexpr std::uint64_t requiredMask = Table::requiredMask;

    // Raw keys are compared word by word with the key and its closing quote, which reads up to
    // eight bytes past them: safe within the document's padding for keys this short, and exact for
    // keys without quotes or escapes.
    static_assert(std::ranges::all_of(keys,
                                      [](std::string_view key) {
                                          return key.size() + 9 <= simdjson::SIMDJSON_PADDING &&
                                                 key.find_first_of("\"\\") == key.npos;
                                      }),
                  "record keys must be short and free of quotes and backslashes");

    /// Field I's key and its closing quote, as the words in which the document holds them.
    template <std::size_t I>
    struct QuotedKey {
        static constexpr std::size_t length = keys[I].size() + 1;
        static constexpr std::size_t wordCount = (length + 7) / 8;
        static constexpr std::array<std::uint64_t, wordCount> words = [] {
            std::array<std::uint64_t, wordCount> built{};
            for (std::size_t i = 0; i < length; ++i) {
                const auto byte = static_cast<unsigned char>(i < keys[I].size() ? keys[I][i] : '"');
                const std::size_t shift =
                    std::endian::native == std::endian::little ? 8 * (i % 8) : 56 - 8 * (i % 8);
                built[i / 8] |= std::uint64_t{byte} << shift;
            }
            return built;
        }();
    };

    /// Whether the raw key (the text after its opening quote) is field I's key exactly.
    template <std::size_t I>
    [[gnu::always_inline]] static bool keyIs(const char* raw) {
        using Key = QuotedKey<I>;
        for (std::size_t w = 0; w + 1 < Key::wordCount; ++w) {
            if (wordAt(raw + 8 * w) != Key::words[w]) {
                return false;
            }
        }
        constexpr std::size_t last = Key::wordCount - 1;
        return (wordAt(raw + 8 * last) & firstBytesMask(Key::length - 8 * last)) ==
               Key::words[last];
    }

    /// Whether the raw key is that of field `at`.
    template <std::size_t... I>
    [[gnu::always_inline]] static bool keyAtIs(std::size_t at, const char* raw,
                                               std::index_sequence<I...>) {
        return ((at == I && keyIs<I>(raw)) || ...);
    }

    /// The field whose key is `raw` exactly; `count` when none is.
    template <std::size_t... I>
    static std::size_t matchRawKey(const char* raw, std::index_sequence<I...>) {
        std::size_t found = count;
        (void)((keyIs<I>(raw) && (found = I, true)) || ...);
        return found;
    }

    static std::size_t matchKey(std::string_view key) {
        const auto found = std::ranges::find(keys, key);
        return static_cast<std::size_t>(found - keys.begin());
    }

    template <std::size_t... I>
    static bool decodeField(std::size_t index, od::value& item, T& out, Failure& failure,
                            std::index_sequence<I...>) {
        bool ok = false;
        (void)((index == I && (ok = Codec<typename Table::template ValueAt<I>>::decode(
                                   item, out.*(std::get<I>(Table::fields).member), failure),
                               true)) ||
               ...);
        return ok;
    }

    static bool missingFailure(std::uint64_t seen, Failure& failure) {
        bool reported = false;
        std::size_t index = 0;
        forEachField<T>([&](const auto& f) {
            using V = typename std::remove_cvref_t<decltype(f)>::ValueType;
            if (!reported && !isOptional<V> && !(seen >> index & 1)) {
                reported = true;
                failure.path.clear();
                failure.message = "missing, expected " + std::string(Codec<V>::expected);
                prependKey(failure, f.key);
            }
            ++index;
        });
        return false;
    }
};

/// A record's codec as one outside call: compiled in the record's own source (TOVRIN_JSON_RECORD)
/// and declared extern for the kit's records everywhere else (json/kit_records.hpp), so a record
/// nested in others, or decoded in many files, does not bring its whole decoder along.
template <class T>
struct RecordCodec {
    static bool decode(od::value& value, T& out, Failure& failure);
    static void encode(Writer& writer, const T& value);
};

template <class T>
bool RecordCodec<T>::decode(od::value& value, T& out, Failure& failure) {
    return FieldTableCodec<T>::decode(value, out, failure);
}

template <class T>
void RecordCodec<T>::encode(Writer& writer, const T& value) {
    FieldTableCodec<T>::encode(writer, value);
}

template <Record T>
struct Codec<T> {
    static constexpr std::string_view expected = FieldTableCodec<T>::expected;
    static bool decode(od::value& value, T& out, Failure& failure) {
        return RecordCodec<T>::decode(value, out, failure);
    }
    static void encode(Writer& writer, const T& value) { RecordCodec<T>::encode(writer, value); }
};

/// Iterates `json` with this thread's parser over a padded copy and hands the root value to
/// `decodeRoot`; fails on malformed JSON, on a scalar root and on anything after the root value.
using RootDecoder = bool (*)(od::value& root, void* out, Failure& failure);
bool decodeDocument(std::string_view json, RootDecoder decodeRoot, void* out, Failure& failure);

} // namespace tovrin::json::detail

// Exported as their declarations in tovrin/json/codec.hpp are: the kit's instantiations of them
// are part of its interface.
#pragma GCC visibility push(default)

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
std::optional<std::string> encode(const T& value, EncodeOptions options) {
    detail::Writer writer(options);
    detail::Codec<T>::encode(writer, value);
    if (!writer.ok()) {
        return std::nullopt;
    }
    return writer.take();
}

} // namespace tovrin::json

#pragma GCC visibility pop

/// Instantiates decoding and encoding of T, or with `extern` declares them instantiated elsewhere.
#define TOVRIN_JSON_INSTANTIATE(EXTERN, T)                                                         \
    EXTERN template std::expected<T, ::tovrin::json::DecodeError> tovrin::json::decode<T>(         \
        std::string_view);                                                                         \
    EXTERN template std::optional<std::string> tovrin::json::encode<T>(                            \
        const T&, ::tovrin::json::EncodeOptions);

/// Instantiates decoding and encoding of T (use at namespace scope in one source of the kit).
#define TOVRIN_JSON_CODEC(T) TOVRIN_JSON_INSTANTIATE(, T)

/// Instantiates decoding and encoding of a record and of arrays of it (use once per record, in
/// the source of its area).
#define TOVRIN_JSON_RECORD(T)                                                                      \
    template struct tovrin::json::detail::RecordCodec<T>;                                          \
    TOVRIN_JSON_INSTANTIATE(, T)                                                                   \
    TOVRIN_JSON_INSTANTIATE(, std::vector<T>)

/// Declares that a record's codec is instantiated in the source of its area.
#define TOVRIN_JSON_EXTERN_RECORD(T)                                                               \
    extern template struct tovrin::json::detail::RecordCodec<T>;                                   \
    TOVRIN_JSON_INSTANTIATE(extern, T)                                                             \
    TOVRIN_JSON_INSTANTIATE(extern, std::vector<T>)
