#include "tovrin/app/colour_choice.hpp"

#include "tovrin/app/terminal.hpp"

#include <cstdlib>

namespace tovrin::app {

std::expected<ColourChoice, std::string> parseColourChoice(std::string_view value) {
    if (value == "auto") {
        return ColourChoice::automatic;
    }
    if (value == "always") {
        return ColourChoice::always;
    }
    if (value == "never") {
        return ColourChoice::never;
    }
    return std::unexpected("--color takes auto, always or never, not \"" + std::string(value) +
                           "\"");
}

bool useColour(ColourChoice choice, int descriptor) {
    switch (choice) {
    case ColourChoice::always:
        return true;
    case ColourChoice::never:
        return false;
    case ColourChoice::automatic:
        break;
    }
    const char* noColour = std::getenv("NO_COLOR");
    return isTerminal(descriptor) && terminalType() == TerminalType::capable &&
           (noColour == nullptr || *noColour == '\0');
}

} // namespace tovrin::app
