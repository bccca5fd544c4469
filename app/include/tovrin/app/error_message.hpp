#pragma once

#include <initializer_list>
#include <string_view>

namespace tovrin::app {

/// Writes an error of `program` on standard error: "PROGRAM: " and the message, whose `lines` are
/// each shown as displayText shows a text. A message may quote the service, a file or the command
/// line, so any control character or line break inside a line is escaped; only the program's own
/// line breaks, between the lines, break the message.
///     app::printError("tovrin", {"cannot open the page; open it yourself:", "  " + page});
void printError(std::string_view program, std::initializer_list<std::string_view> lines);

} // namespace tovrin::app
