#pragma once

#include "tovrin/app/command_line.hpp"

#include <string>

namespace tovrin::app {

/// What `--color` asks of an output.
enum class ColourChoice {
    automatic, ///< "auto": colour where the terminal takes it (see `useColour`)
    always,
    never,
};

/// --color auto|always|never, automatic unless given.
const Valued<ColourChoice>& colourOption();

/// Whether output written to `descriptor` is coloured. `automatic` colours it when the descriptor
/// is a terminal, TERM names one that is not "dumb", and NO_COLOR is unset or empty (a user who
/// sets NO_COLOR to any text asks for no colour anywhere); `always` and `never` decide alone.
bool useColour(ColourChoice choice, int descriptor);

} // namespace tovrin::app
