#pragma once

#include "tovrin/widgets/play_control.hpp"

#include <optional>
#include <string>

namespace tovrin::host {

/// What the widget commands (render, watch, bar, open) were asked: the command line's options, the
/// player's name from the settings when --name is not given, and the settings' game link.
struct WidgetOptions {
    std::string kind;
    std::optional<std::string> name;     ///< the player widget's configuration
    std::optional<std::string> family;   ///< a family name ("systemSmall", …)
    std::optional<std::string> scheme;   ///< "light" or "dark"
    std::optional<std::string> textSize; ///< a text-size category ("large", "AX1", …)
    std::optional<std::string> scale;    ///< "1", "2" or "3"
    std::optional<std::string> output;   ///< FILE.png or FILE.svg; the terminal without
    std::optional<std::string> format;   ///< the status bar's format
    /// Seconds before the first retry after a timeline without a fresh answer (watch, bar --follow)
    std::optional<std::string> retryAfter;
    std::optional<std::string> color; ///< "auto", "always" or "never", for the terminal
    bool follow = false;
    std::string gameLink = widgets::OpenTovrin::perform().url; ///< what the play control opens
};

} // namespace tovrin::host
