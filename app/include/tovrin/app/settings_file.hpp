#pragma once

// Changing the user's settings file, one key at a time. The file is replaced whole (a temporary
// file beside it, then a rename), so a reader sees the old file or the new one, never half of
// either; every other line, comments included, is kept as it was. Each change holds the file's
// WriterLock from its read to its replacement, so that changes made at once all land.

#include "tovrin/app/settings.hpp"

#include <string_view>

namespace tovrin::app {

/// Writes `KEY = value` into the user's settings file, creating it and its folder when missing,
/// in place of the key's line when it is there and at the end otherwise. Throws SettingsError,
/// leaving the file as it was, when the value is not one the setting takes, when the file as it
/// would be is not usable (a checkout on another host than the file's service), or when the file
/// cannot be read, parsed or written.
void setUserSetting(const SettingDescription& setting, std::string_view value,
                    const EnvironmentLookup& environment = processEnvironment);

/// Removes the key's line from the user's settings file. Returns false when it was not there.
/// Throws SettingsError as setUserSetting does.
bool unsetUserSetting(const SettingDescription& setting,
                      const EnvironmentLookup& environment = processEnvironment);

} // namespace tovrin::app
