/*
 * Derives the host's session identifier from the build settings and looks up its program by its
 * fixed name.
 */
#include "desktop_identity.hpp"

#include "tovrin/build_settings.hpp"
#include "tovrin/installation.hpp"

namespace tovrin::host {

std::string desktopApplicationId() {
    return std::string(build_settings::applicationIdentifier) + ".Desktop";
}

std::optional<std::filesystem::path> desktopHostProgram() {
    return installation::helperProgram(desktopHostProgramName);
}

} // namespace tovrin::host
