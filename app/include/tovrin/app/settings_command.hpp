#pragma once

#include "tovrin/app/settings.hpp"

#include <span>
#include <string_view>

namespace tovrin::app {

/// `PROGRAM settings [--json]`, `settings set KEY VALUE`, `settings unset KEY` and `settings path`,
/// given the words after "settings". `options` are the setting options given to the program, which
/// the listing shows as their source. Errors are printed as "PROGRAM: MESSAGE". Returns the exit
/// status: 0, 1 when a setting cannot be used or the file cannot be changed, 2 for bad usage.
int runSettingsCommand(std::string_view program, std::span<const std::string_view> arguments,
                       const SettingOptions& options = {});

} // namespace tovrin::app
