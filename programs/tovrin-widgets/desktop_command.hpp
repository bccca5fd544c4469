#pragma once

#include "tovrin/app/command_line.hpp"

namespace tovrin::host {

/// `tovrin-widgets desktop`: runs the desktop host, the program that shows every placed widget on
/// the desktop (it alone loads GTK), and its subcommands add, list, remove and autostart edit
/// what it shows. It starts the host as `tovrin-widgets-desktop [OPTIONS] show`, OPTIONS being
/// the network options its own command line gave, as given; the host reads the settings and the
/// placement file itself.
app::Command desktopCommand();

} // namespace tovrin::host
