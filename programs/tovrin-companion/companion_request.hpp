#pragma once

#include "tovrin/app/command_line.hpp"

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tovrin::companion {

/// A screen of the companion window.
enum class ScreenKind { home, player, notice };

/// What one invocation of tovrin-companion asks the window to show, as its command line gave it:
/// the window reads the settings for what it leaves out.
struct Request {
    ScreenKind screen = ScreenKind::home;
    /// The player's name (decoded, any text) or the notice's text; empty for home.
    std::string subject;
    /// --service as given; nothing to use the `service` setting.
    std::optional<std::string> service;
    bool demo = false;
    /// "light" or "dark" to hold that style; nothing to follow the desktop's.
    std::optional<std::string> scheme;

    bool operator==(const Request&) const = default;
};

/// tovrin-companion's command table: one command per screen, each running `run`.
app::Program program(std::function<app::Action(const app::Invocation&)> run);

/// The request that an invocation of a screen's command makes.
Request requestOf(const app::Invocation& invocation);

/// The invocation's command line in the same grammar, after the program's name, as the window
/// that shows it reads it (readHandOver): the program's options it gave, as given, the screen's
/// command and its words after "--", so that no text is taken for an option.
std::vector<std::string> handOver(const app::Invocation& invocation);

/// What the command table says of a handed-over command line that asks for no screen: the exit
/// status and the output (the usage error, or the help) for the invocation that sent it.
struct Refusal {
    int status = 2;
    std::string output;
};

/// The request that a command line written by handOver makes, read with the same table; its
/// --timeout is not applied (the window's session is made by then).
[[nodiscard]] std::expected<Request, Refusal> readHandOver(const std::vector<std::string>& words);

} // namespace tovrin::companion
