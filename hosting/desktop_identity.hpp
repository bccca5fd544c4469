#pragma once

// How the desktop host is found and how it names itself on the session.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::host {

/// The desktop host's program, which `tovrin-widgets desktop` runs.
inline constexpr std::string_view desktopHostProgramName = "tovrin-widgets-desktop";

/// The desktop host's one command, which shows the placed widgets until stopped.
inline constexpr std::string_view desktopHostCommand = "show";

/// The desktop host program installed with the running one (installation::helperProgram);
/// nothing when none is.
std::optional<std::filesystem::path> desktopHostProgram();

/// The application identifier the desktop host registers on the session bus, which also names its
/// autostart entry.
std::string desktopApplicationId();

} // namespace tovrin::host
