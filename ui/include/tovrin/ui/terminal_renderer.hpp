#pragma once

#include "tovrin/ui/layout.hpp"

#include <string>

namespace tovrin::ui {

struct TerminalOptions {
    /// 24-bit colour escapes; without them only the texts are written, at their places.
    bool color = true;
    /// The width of one character cell in points; a cell is two square pixels high.
    double pointsPerColumn = 4;

    /// Colour unless NO_COLOR is set to a non-empty value.
    static TerminalOptions fromEnvironment();
};

/// Draws a laid-out tree for a terminal: shapes and images as half-block pixels (two per cell, one
/// above the other), texts as characters at their places, one line per row of cells. The texts are
/// written as displayText shows them, so the only escapes sent are the renderer's own colours.
std::string renderTerminal(const LayoutResult& laidOut, const TerminalOptions& options);

} // namespace tovrin::ui
