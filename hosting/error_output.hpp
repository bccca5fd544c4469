#pragma once

#include <string_view>

namespace tovrin::host {

/// The program's name, as its messages begin.
inline constexpr std::string_view programName = "tovrin-widgets";

/// Prints "tovrin-widgets: MESSAGE" on a line of standard error, the message as displayText shows
/// it: an error may quote the service, a file or the command line.
void printError(std::string_view message);

} // namespace tovrin::host
