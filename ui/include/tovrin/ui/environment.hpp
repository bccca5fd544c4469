#pragma once

#include "tovrin/ui/color.hpp"
#include "tovrin/ui/dynamic_type.hpp"

#include <filesystem>

namespace tovrin::ui {

/// Pixels per point of a render.
enum class DisplayScale { x1 = 1, x2 = 2, x3 = 3 };

constexpr double pixelsPerPoint(DisplayScale scale) {
    return static_cast<double>(scale);
}

/// What a render depends on beyond the view itself.
struct Environment {
    InterfaceStyle interfaceStyle = InterfaceStyle::unspecified;
    TextSizeCategory textSize = TextSizeCategory::large;
    DisplayScale displayScale = DisplayScale::x1;
    /// The folder of the application's images, holding `Modes/` and `Items/`; images by name are
    /// read from here as PNG files, and a missing one is drawn as a placeholder.
    std::filesystem::path imageFolder;
};

} // namespace tovrin::ui
