#pragma once

#include "tovrin/app/command_line.hpp"

#include <string>
#include <vector>

namespace tovrin::app {

/// The program's options that the command at hand takes (Command::programOptions) and that this
/// invocation gave, in the table's order, spelled as the command line reads them: a flag alone
/// ("--demo"), an option with its last value ("--service", "URL"; "--timeout", "5"). This is all
/// a program passes on to another program it starts, which reads its settings itself.
std::vector<std::string> givenProgramOptions(const Invocation& invocation);

} // namespace tovrin::app
