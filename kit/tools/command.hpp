#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace tovrin::tool {

/// One command of `tovrin`: its name, a line for the overview and what it runs (which answers
/// --help itself).
struct Command {
    std::string_view name;
    std::string_view summary;
    int (*run)(std::span<const std::string_view> arguments);
};

/// Every command, in the order the help lists them.
std::span<const Command> commands();

/// Prints "tovrin: MESSAGE" and the help text to standard error; the exit status of bad usage.
int badUsage(std::string_view message, std::string_view help);

} // namespace tovrin::tool
