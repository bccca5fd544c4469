#pragma once

#include "tovrin/ui/view_node.hpp"

#include <optional>
#include <string>

namespace tovrin::ui {

/// What a node inherits from the nodes around it, with the platform's defaults at the root.
struct Surroundings {
    Font font = Font::system(TextStyle::body);
    std::optional<FontWeight> fontWeight;
    Color foreground = system_color::primary;
    std::optional<int> lineLimit;
    double minimumScaleFactor = 1;
    std::optional<TextCase> textCase;
    bool monospacedDigit = false;
    std::optional<ButtonStyle> buttonStyle;

    Surroundings with(const nodes::Inherited& values) const;
    /// The font texts here are drawn in: the font with the inherited weight and digit forms.
    Font effectiveFont() const;
    /// `content` as texts here show it (upper- or lower-cased when asked).
    std::string shownText(const std::string& content) const;
};

} // namespace tovrin::ui
