/*
 * Builds the views shown while content loads and after a load has failed; the error decides the
 * failure's title, symbol and whether a retry button appears.
 */
#include "tovrin/ui/load_state.hpp"

namespace tovrin::ui::load_state {

View loadingView() {
    return ProgressView(ControlSize::large).frame({.maxWidth = infinity, .minHeight = 240});
}

View failureView(const APIError& error, const std::function<void()>& retry) {
    const bool notFound = error.isNotFound();
    // The lambda holds its own copy of `retry`, since the button outlives this call; pressing it
    // with an empty function does nothing.
    const View actions = notFound ? View{} : Button(Text::localized("Try again"), [retry] {
                                                 if (retry) {
                                                     retry();
                                                 }
                                             }).buttonStyle(ButtonStyle::bordered());
    return ContentUnavailableView(notFound ? "Not found" : "Couldn't load",
                                  notFound ? "questionmark.circle" : "wifi.exclamationmark",
                                  Text::verbatim(error.message()), actions)
        .frame({.minHeight = 240});
}

} // namespace tovrin::ui::load_state
