#pragma once

// Reading a file of the user's that configures the programs (the settings, the desktop's
// placements): with the kit's bounded reader, so that whatever stands at its name (a named pipe, a
// device, a file of any size) never holds a program up.

#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

namespace tovrin::app {

/// The most a configuration file may hold; a file of settings or placements is a few hundred bytes.
inline constexpr std::size_t maximumConfigurationFileSize = 1024 * 1024;

/// The text of the configuration file at `path`, or nothing when there is no file there. A
/// symbolic link is followed (dotfile managers link such files), but what it leads to must be a
/// regular file too; anything else there, a file larger than maximumConfigurationFileSize or one
/// that cannot be read is an error that names the path and says why.
[[nodiscard]] std::expected<std::optional<std::string>, std::string>
readConfigurationFile(const std::filesystem::path& path);

} // namespace tovrin::app
