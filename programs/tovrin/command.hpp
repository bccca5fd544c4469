#pragma once

#include "tovrin/app/command_line.hpp"
#include "tovrin/app/waiting_notice.hpp"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace tovrin {
class APIError;
}

namespace tovrin::tool {

/// The program's name, as its messages begin.
inline constexpr std::string_view programName = "tovrin";

/// Prints "tovrin: MESSAGE" on a line of standard error, the message as displayText shows it: an
/// error may quote the service, a file or the command line.
void printError(std::string_view message);
/// Prints a message of several lines as app::printError does: each line's text as displayText
/// shows it, the lines broken where this program breaks them.
void printError(std::initializer_list<std::string_view> lines);

/// Prints the error's message (with a decoding failure's details) as printError does; the exit
/// status of a failed call.
int reportFailure(const APIError& error);

/// Runs `call`, saying on standard error (at a terminal) that it waits for `what` when that takes
/// longer than a moment.
template <class Call>
auto waitingFor(std::string_view what, Call&& call) {
    const app::WaitingNotice notice(programName, what);
    return std::forward<Call>(call)();
}

} // namespace tovrin::tool
