#pragma once

#include <string>

namespace tovrin::gtk_support {

/// Starts GTK for the program `name` on the display of the session: sets, unless the user set
/// them, GDK_GL=disable (GTK would load a GL renderer of tens of MB it never uses) and
/// NO_AT_BRIDGE=1 (no accessibility bus processes), and names the program (its windows' class).
/// False, after saying on standard error that `what` needs a graphical session, when there is
/// no display.
bool startGtk(const std::string& name, const std::string& what);

} // namespace tovrin::gtk_support
