#pragma once

#include "tovrin/ui/color.hpp"
#include "tovrin/ui/dynamic_type.hpp"

#include <compare>
#include <filesystem>
#include <memory>

#pragma GCC visibility push(default)

namespace tovrin::ui {

struct Node;
class ImageLoader;

/// Pixels per point of a render.
enum class DisplayScale { x1 = 1, x2 = 2, x3 = 3 };

constexpr double pixelsPerPoint(DisplayScale scale) {
    return static_cast<double>(scale);
}

/// The version of the operating system a view is shown on; views choose features by it.
struct SystemVersion {
    int major = 26;
    int minor = 0;
    auto operator<=>(const SystemVersion&) const = default;
};

/// What a render depends on beyond the view itself.
struct Environment {
    InterfaceStyle interfaceStyle = InterfaceStyle::unspecified;
    TextSizeCategory textSize = TextSizeCategory::large;
    DisplayScale displayScale = DisplayScale::x1;
    /// The folder of the application's images, holding `Modes/` and `Items/`; images by name are
    /// read from here as PNG files, and a missing one is drawn as a placeholder.
    std::filesystem::path imageFolder;
    /// The system the views are shown on (the newest one by default).
    SystemVersion systemVersion;
    /// Loads the images of URLs; without one, images by URL show their placeholders.
    std::shared_ptr<ImageLoader> imageLoader;
    /// The button a finger is down on now (the node of a `Button`): drawn in its pressed state.
    const Node* pressedButton = nullptr;
};

} // namespace tovrin::ui

#pragma GCC visibility pop
