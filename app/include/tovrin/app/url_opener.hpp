#pragma once

#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace tovrin::app {

/// Hands `url` to the desktop's opener (xdg-open), spawned directly without a shell, once its
/// scheme is one of `schemes` (e.g. "minecraft"), and waits for it. Fails with a message people
/// can act on.
[[nodiscard]] std::expected<void, std::string> openURL(std::string_view url,
                                                       std::span<const std::string_view> schemes);

/// The first half of openURL: checks the scheme and starts xdg-open without waiting for it, for a
/// program with a loop of its own. The process is the caller's to reap, and openerOutcome to judge.
[[nodiscard]] std::expected<pid_t, std::string>
startOpener(std::string_view url, std::span<const std::string_view> schemes);

/// What xdg-open's wait status says about opening a link of `scheme`: nothing when it opened it.
[[nodiscard]] std::expected<void, std::string> openerOutcome(int status, std::string_view scheme);

} // namespace tovrin::app
