#pragma once

#include "tovrin/expected.hpp"

#include <string>
#include <string_view>

namespace tovrin::app {

/// What `--color` asks of an output.
enum class ColourChoice {
    automatic, ///< "auto": colour where the terminal takes it (see `useColour`)
    always,
    never,
};

/// The choice a `--color` value names (auto, always or never), or what the option takes.
[[nodiscard]] std::expected<ColourChoice, std::string> parseColourChoice(std::string_view value);

/// Whether output written to `descriptor` is coloured. `automatic` colours it when the descriptor
/// is a terminal, TERM names one that is not "dumb", and NO_COLOR is unset or empty (a user who
/// sets NO_COLOR to any text asks for no colour anywhere); `always` and `never` decide alone.
bool useColour(ColourChoice choice, int descriptor);

} // namespace tovrin::app
