#pragma once

#include "tovrin/app/command_line.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::host {

/// `tovrin-widgets desktop`: runs the desktop host, the program that shows every placed widget on
/// the desktop (it alone loads GTK), and its subcommands add, list, remove and autostart edit
/// what it shows. It starts the host as `tovrin-widgets-desktop [OPTIONS] show`, OPTIONS being
/// the network options its own command line gave, as given; the host reads the settings and the
/// placement file itself.
app::Command desktopCommand();

/// The desktop host's one command, which shows the placed widgets until stopped.
inline constexpr std::string_view desktopHostCommand = "show";

/// The desktop host program installed with the running one (installation::helperProgram);
/// nothing when none is.
std::optional<std::filesystem::path> desktopHostProgram();

/// The application identifier the desktop host registers on the session bus, which also names its
/// autostart entry.
std::string desktopApplicationId();

} // namespace tovrin::host
