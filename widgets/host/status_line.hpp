#pragma once

#include "hosted_widget.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tovrin::host {

/// How a status bar reads a module's output.
enum class BarFormat {
    waybar,   ///< one JSON object per line: "text", "tooltip", "class"
    i3blocks, ///< full text, short text and colour, one per line
    polybar,  ///< one line with the dot in its colour
    text,     ///< the inline line alone
};

std::optional<BarFormat> barFormatNamed(std::string_view name);

/// A widget's entry as a status bar shows it: the inline line, the medium family's details and
/// the state ("online", "offline" or "unconfigured").
struct StatusLine {
    std::string text;
    std::string shortText;
    std::string tooltip;
    std::string state;
};

StatusLine statusLine(const AnyEntry& entry);

/// The line (or lines) `format` wants, ending in a line break. Data from the service is written so
/// that it cannot break the format nor steer the bar: texts as displayText shows them (the
/// tooltip keeps its line breaks, the other texts have spaces for them), JSON strings escaped, and
/// for polybar, whose "%{…}" tags can run commands, every "%" in the data becomes "％".
std::string formatted(const StatusLine& line, BarFormat format);

} // namespace tovrin::host
