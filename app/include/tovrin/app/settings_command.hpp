#pragma once

#include "tovrin/app/command_line.hpp"

namespace tovrin::app {

/// `settings [--json]`, `settings set KEY VALUE`, `settings unset KEY` and `settings path`, for
/// either program's command table. The listing shows --service, when given, as an option's value;
/// it exits with status 1 when a setting cannot be used, as set does when the file cannot be
/// changed (a SettingsError).
Command settingsCommand();

} // namespace tovrin::app
