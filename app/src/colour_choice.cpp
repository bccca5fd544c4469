/*
 * Declares the --color option and decides from its value whether output to a descriptor is
 * coloured. The choices always and never settle it outright; only automatic looks at the
 * descriptor, TERM and NO_COLOR.
 */
#include "tovrin/app/colour_choice.hpp"

#include "tovrin/app/choices.hpp"
#include "tovrin/app/terminal.hpp"

#include <cstdlib>

namespace tovrin::app {

const Valued<ColourChoice>& colourOption() {
    static const Valued<ColourChoice> option = choiceOption(
        "--color",
        Choices<ColourChoice>({{"auto", ColourChoice::automatic},
                               {"always", ColourChoice::always},
                               {"never", ColourChoice::never}}),
        "colour the terminal drawing: auto (the default: when standard output is a terminal, TERM "
        "is set and not dumb, and NO_COLOR is unset or empty), always or never");
    return option;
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
    // An empty NO_COLOR counts as unset, while any other value, even "0", turns colour off.
    const char* noColour = std::getenv("NO_COLOR");
    return isTerminal(descriptor) && terminalType() == TerminalType::capable &&
           (noColour == nullptr || *noColour == '\0');
}

} // namespace tovrin::app
