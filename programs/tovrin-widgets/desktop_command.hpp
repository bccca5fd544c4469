#pragma once

#include "tovrin/app/command_line.hpp"
#include "tovrin/app/settings.hpp"

#include <filesystem>
#include <functional>
#include <string>

namespace tovrin::host {

/// The settings a command line asks for (its --service over the settings' own); throws
/// SettingsError when one cannot be used.
using SettingsOf = std::function<app::Settings(const app::Invocation&)>;

/// `tovrin-widgets desktop`: runs the desktop host, the program that shows every placed widget on
/// the desktop (it alone loads GTK), and its subcommands add, list, remove and autostart edit
/// what it shows.
app::Command desktopCommand(SettingsOf settingsOf);

} // namespace tovrin::host
