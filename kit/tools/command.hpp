#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace tovrin {
class APIError;
}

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

/// Prints "tovrin: MESSAGE" on a line of standard error, the message as displayText shows it: an
/// error may quote the service, a file or the command line.
void printError(std::string_view message);

/// Prints "tovrin: MESSAGE" and the help text to standard error; the exit status of bad usage.
int badUsage(std::string_view message, std::string_view help);

/// Prints the error's message (with a decoding failure's details) as printError does; the exit
/// status of a failed call.
int reportFailure(const APIError& error);

} // namespace tovrin::tool
