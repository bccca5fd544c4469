#pragma once

#include "tovrin/ui/phase.hpp"
#include "tovrin/ui/view.hpp"

#include <functional>
#include <type_traits>
#include <utility>

#pragma GCC visibility push(default)

namespace tovrin::ui {

namespace load_state {
/// The large spinner, centred in a box at least 240 points high that spans the offered width.
View loadingView();
/// The failure: "Not found" with "questionmark.circle" and no action for a 404, else "Couldn't
/// load" with "wifi.exclamationmark" and a bordered "Try again" button that calls `retry`; the
/// error's message under the title; at least 240 points high, centred.
View failureView(const APIError& error, const std::function<void()>& retry);
} // namespace load_state

/// The frame of data fetched from the service: a spinner while it loads, the failure with a way to
/// try again, or the content once it is there. Holds no state: the screen changes `phase` and
/// builds the view again; `retry` is called on each tap of "Try again" (two taps, two calls), on
/// the thread that handles taps, and should start its fetch elsewhere and return.
template <class Value>
class LoadState {
public:
    using Content = std::function<View(const Value&)>;

    LoadState(Phase<Value> phase, std::function<void()> retry, Content content)
        : phase_(std::move(phase)), retry_(std::move(retry)), content_(std::move(content)) {}

    View body() const {
        return std::visit(
            [&](const auto& state) -> View {
                using State = std::decay_t<decltype(state)>;
                if constexpr (std::is_same_v<State, typename Phase<Value>::Loading>) {
                    return load_state::loadingView();
                } else if constexpr (std::is_same_v<State, typename Phase<Value>::Failed>) {
                    return load_state::failureView(state.error, retry_);
                } else {
                    return content_(state.value);
                }
            },
            phase_.state());
    }
    operator View() const { return body(); } // NOLINT: a component is a view

private:
    Phase<Value> phase_;
    std::function<void()> retry_;
    Content content_;
};

} // namespace tovrin::ui

#pragma GCC visibility pop
