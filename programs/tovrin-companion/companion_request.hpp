#pragma once

#include <expected>
#include <optional>
#include <string>
#include <vector>

namespace tovrin::companion {

/// A screen of the companion window.
enum class ScreenKind { home, player, notice };

/// What one invocation of tovrin-companion asks the window to show, with the service and style
/// its command line resolved. An invocation that finds the window already open hands it over as
/// arguments (`arguments()`), which the open window reads back (`fromArguments`).
struct Request {
    ScreenKind screen = ScreenKind::home;
    /// The player's name (decoded, any text) or the notice's text; empty for home.
    std::string subject;
    /// The service's API base URL; nothing for the build's service.
    std::optional<std::string> service;
    bool demo = false;
    /// "light" or "dark" to hold that style; nothing to follow the desktop's.
    std::optional<std::string> scheme;

    /// The arguments after the program's name that `fromArguments` reads back as this request.
    std::vector<std::string> arguments() const;
    [[nodiscard]] static std::expected<Request, std::string>
    fromArguments(const std::vector<std::string>& words);

    bool operator==(const Request&) const = default;
};

} // namespace tovrin::companion
