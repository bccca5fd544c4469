#pragma once

#include "tovrin/api_error.hpp"

#include <optional>
#include <utility>
#include <variant>

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// Where a screen's fetch of a `Value` stands: under way, succeeded with the value, or failed.
template <class Value>
class Phase {
public:
    struct Loading {};
    struct Loaded {
        Value value;
    };
    struct Failed {
        APIError error;
    };

    static Phase loading() { return Phase{Loading{}}; }
    static Phase loaded(Value value) { return Phase{Loaded{std::move(value)}}; }
    static Phase failed(APIError error) { return Phase{Failed{std::move(error)}}; }

    /// The loaded value; nothing while loading or after a failure.
    std::optional<Value> value() const {
        if (const auto* loaded = std::get_if<Loaded>(&state_)) {
            return loaded->value;
        }
        return std::nullopt;
    }
    const std::variant<Loading, Loaded, Failed>& state() const { return state_; }

private:
    explicit Phase(std::variant<Loading, Loaded, Failed> state) : state_(std::move(state)) {}
    std::variant<Loading, Loaded, Failed> state_;
};

} // namespace tovrin::ui

#pragma GCC visibility pop
