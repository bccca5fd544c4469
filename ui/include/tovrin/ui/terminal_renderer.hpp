#pragma once

#include "tovrin/ui/layout.hpp"

#include <string>

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// The characters a drawing without colour shows its shapes with.
enum class CellCharacters {
    blocks, ///< half blocks and shades: ▀ ▄ ░ ▒ █
    ascii,  ///< plain ASCII, for terminals that show nothing else: . + #
};

struct TerminalOptions {
    /// 24-bit colour escapes; without them shapes are drawn in `characters` and no escape is sent.
    bool color = true;
    /// The width of one character cell in points, unless `maxColumns` asks for larger cells; a cell
    /// is two square pixels high.
    double pointsPerColumn = 4;
    /// The most columns the drawing may take (none when 0): a wider drawing gets cells as much
    /// larger as it needs, so it keeps its aspect.
    int maxColumns = 0;
    CellCharacters characters = CellCharacters::blocks;
};

/// Draws a laid-out tree for a terminal: shapes and images as pixels, two per cell one above the
/// other (in colour as half blocks, without colour as characters as dark as each pixel stands out
/// from the drawing's background), texts as characters at their places, one line per row of
/// cells. The texts are written as displayText shows them, so the only escapes sent are the
/// renderer's own colours.
std::string renderTerminal(const LayoutResult& laidOut, const TerminalOptions& options);

} // namespace tovrin::ui

#pragma GCC visibility pop
