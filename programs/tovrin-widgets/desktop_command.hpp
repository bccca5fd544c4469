#pragma once

#include "tovrin/app/command_line.hpp"
#include "tovrin/app/settings.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tovrin::host {

/// The settings with the service --service asks for over the settings' own; throws SettingsError
/// when one cannot be used.
using SettingsOf = std::function<app::Settings(const std::optional<std::string>& service)>;

/// `tovrin-widgets desktop`: runs the desktop host, the program that shows every placed widget on
/// the desktop (it alone loads GTK), and its subcommands add, list, remove and autostart edit
/// what it shows.
app::Command desktopCommand(SettingsOf settingsOf);

} // namespace tovrin::host
