#pragma once

#include "companion_request.hpp"

namespace tovrin::companion {

/// Shows the screen that `words` (a command line written by handOver) ask for in the companion
/// window and returns the exit status. The window belongs to one application per session (the
/// application identifier on the session bus): when it already runs, the words go to it, which
/// reads them (readHandOver), reads the settings for the service they leave out, shows the screen
/// in its one window and raises it, and this call ends at once; else this process becomes that
/// application and runs until its window is closed. Returns 1 when there is no display or the
/// settings cannot be used.
///
/// When TOVRIN_COMPANION_REPORT names a file, the window writes what it shows there (the
/// screen's state, then every text, image and button laid out, with its frame), replacing it
/// whole at every change: the tests' view of the window.
int runCompanion(const std::vector<std::string>& words);

} // namespace tovrin::companion
