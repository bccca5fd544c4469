#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace tovrin::app {

/// Waits for the child process `child` (the program `name`) to end, however often a signal
/// interrupts the wait: its wait status (for WIFEXITED and the rest), or why it cannot be had.
[[nodiscard]] std::expected<int, std::string> awaitExit(pid_t child, std::string_view name);

} // namespace tovrin::app
