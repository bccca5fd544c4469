#pragma once

// A program's man page, written in roff from its command table: the same summaries, descriptions
// and option texts its --help shows, and the table's manual sections (environment, files, exit
// status, examples, see also).

#include "tovrin/app/command_line.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace tovrin::app {

/// The program's page for section 1 of the manual, as man(7) roff.
std::string manualPageOf(const Program& program);

/// The environment variables that both programs read: the settings' and the folders' (XDG base
/// directories), and COLUMNS; `program` names the program in the texts.
std::vector<ManualEntry> sharedEnvironment(std::string_view program);
/// The files that both programs read and write: the settings files, the file store of session
/// tokens and the response cache.
std::vector<ManualEntry> sharedFiles(std::string_view program);

/// `manual-page`, hidden: prints the program's man page; the build installs what it prints.
Command manualPageCommand();

} // namespace tovrin::app
