#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tovrin::demo {

/// Writes one compact JSON document front to back, placing commas and escaping strings.
/// Misuse (a key inside an array, a value where a key belongs, an unclosed object) throws
/// std::logic_error, since it is a fault in the calling code.
class JsonBuilder {
public:
    JsonBuilder& beginObject();
    JsonBuilder& endObject();
    JsonBuilder& beginArray();
    JsonBuilder& endArray();
    JsonBuilder& key(std::string_view name);

    JsonBuilder& value(std::string_view text);
    // Without this overload a string literal would pick value(bool).
    JsonBuilder& value(const char* text) { return value(std::string_view(text)); }
    JsonBuilder& value(bool flag);
    JsonBuilder& value(std::nullptr_t);
    /// The shortest text that reads back as `number`; throws std::logic_error when it is not
    /// finite, which JSON cannot write.
    JsonBuilder& value(double number);
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool>) JsonBuilder& value(Integer number) {
        if constexpr (std::is_signed_v<Integer>) {
            return appendNumber(std::to_string(static_cast<std::int64_t>(number)));
        } else {
            return appendNumber(std::to_string(static_cast<std::uint64_t>(number)));
        }
    }

    /// key(name) followed by value(v).
    template <typename Value>
    JsonBuilder& field(std::string_view name, Value&& v) {
        key(name);
        return value(std::forward<Value>(v));
    }

    /// The finished document; throws std::logic_error when it is empty or still open.
    const std::string& str() const;

private:
    enum class Scope { object, array };
    struct Level {
        Scope scope;
        bool empty = true;
        bool awaitingValue = false;
    };

    JsonBuilder& appendNumber(const std::string& digits);
    void beforeValue(std::string_view what);
    void close(Scope scope, char bracket);

    std::string out_;
    std::vector<Level> levels_;
    bool complete_ = false;
};

/// `text` as a JSON string literal, quotes included.
std::string quoteJSON(std::string_view text);

} // namespace tovrin::demo
