#pragma once

#include "tovrin/ui/view.hpp"

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// The label alone, scaled to 0.97 about its centre while pressed, with `Motion.press`.
struct PressableStyle {
    View body(const ButtonConfiguration& configuration) const;
    operator ButtonStyle() const; // NOLINT: applied as a button style
};

/// The primary action: the label in `tovrinHeadline`'s face, size and text style,
/// `Palette.accentInk` on a `Palette.accent` rounded rectangle of radius 10, padded 20 × 12, as
/// wide as offered, and scaled to 0.97 while pressed, with `Motion.press`.
struct PrimaryButtonStyle {
    View body(const ButtonConfiguration& configuration) const;
    operator ButtonStyle() const; // NOLINT: applied as a button style
};

} // namespace tovrin::ui

#pragma GCC visibility pop
