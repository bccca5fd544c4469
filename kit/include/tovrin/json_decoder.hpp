#pragma once

#include "tovrin/json/codec.hpp"

#pragma GCC visibility push(default)

namespace tovrin {

/// Decodes the service's answers: keys used as they stand, dates read by the timestamp rule
/// (seconds since 1970 as a number, or an ISO-8601 instant as text).
class JSONDecoder {
public:
    /// The configuration every decoder of the community client uses.
    static JSONDecoder sorvid() { return JSONDecoder{}; }

    template <class T>
    [[nodiscard]] std::expected<T, json::DecodeError> decode(std::string_view json) const {
        return json::decode<T>(json);
    }

private:
    JSONDecoder() = default;
};

} // namespace tovrin

#pragma GCC visibility pop
