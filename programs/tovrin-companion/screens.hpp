#pragma once

#include "companion_request.hpp"
#include "tovrin/api_client.hpp"
#include "tovrin/ui/view.hpp"

#include <functional>
#include <memory>
#include <string>

namespace tovrin::companion {

/// What a screen needs from the window that shows it.
struct ScreenContext {
    std::shared_ptr<const APIClient> client;
    /// Runs on the main loop when the screen's view has changed on its own (data has arrived).
    std::function<void()> changed;
    /// Shows another screen in the window; runs its work later, from the main loop, so a button of
    /// this screen may call it.
    std::function<void(ScreenKind, std::string)> open;
};

/// One screen of the companion window: its view, built again whenever the screen or its data
/// changes. Made, used and destroyed on the main loop's thread; its data is fetched on threads of
/// its own as soon as it is made.
class Screen {
public:
    virtual ~Screen() = default;
    /// The screen's view; its buttons (picker cells, rows, "Try again") change the screen, after
    /// which the window asks for the view again.
    virtual ui::View view() = 0;
    /// The window's title.
    virtual std::string title() const = 0;
    /// Where the screen's fetches and choices stand, for the window's report: "profile loaded,
    /// queue casual".
    virtual std::string state() const = 0;
};

/// The screen `kind` of `subject` (the player's name, the notice's text).
std::unique_ptr<Screen> makeScreen(ScreenKind kind, const std::string& subject,
                                   ScreenContext context);

} // namespace tovrin::companion
