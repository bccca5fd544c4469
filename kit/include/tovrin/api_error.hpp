#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#pragma GCC visibility push(default)

namespace tovrin {

/// The one error of every call of the community service and of the store.
class APIError {
public:
    /// The request did not complete: no connection, a timeout, a bad URL, a body that cannot be
    /// written (nothing is sent then), no HTTP response.
    struct Transport {
        std::string text;
        bool operator==(const Transport&) const = default;
    };
    /// The service answered with a status outside 200–299; `text` is the problem's detail or title.
    struct Status {
        std::int64_t code;
        std::optional<std::string> text;
        bool operator==(const Status&) const = default;
    };
    /// A 2xx answer that does not decode into the expected record; `description` is for developers.
    struct Decoding {
        std::string description;
        bool operator==(const Decoding&) const = default;
    };
    /// The caller cancelled the request.
    struct Cancelled {
        bool operator==(const Cancelled&) const = default;
    };
    using Case = std::variant<Transport, Status, Decoding, Cancelled>;

    static APIError transport(std::string text) { return APIError{Transport{std::move(text)}}; }
    static APIError status(std::int64_t code, std::optional<std::string> text = std::nullopt) {
        return APIError{Status{code, std::move(text)}};
    }
    static APIError decoding(std::string description) {
        return APIError{Decoding{std::move(description)}};
    }
    static APIError cancelled() { return APIError{Cancelled{}}; }

    const Case& value() const { return value_; }
    template <class C>
    const C* as() const {
        return std::get_if<C>(&value_);
    }
    template <class C>
    bool is() const {
        return std::holds_alternative<C>(value_);
    }

    /// The text shown to users.
    std::string message() const;
    /// True only for a status failure with code 404.
    bool isNotFound() const;

    bool operator==(const APIError&) const = default;

private:
    explicit APIError(Case value) : value_(std::move(value)) {}
    Case value_;
};

} // namespace tovrin

#pragma GCC visibility pop
