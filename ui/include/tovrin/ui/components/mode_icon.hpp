#pragma once

#include "tovrin/ui/view.hpp"

#include <concepts>
#include <string>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// A game mode as the kit reads it: the name of its icon (`Mode::icon`, "Modes/" + its key).
template <class Mode>
concept ModeWithIcon = requires(const Mode& mode) {
    { mode.icon() } -> std::convertible_to<std::string_view>;
};

/// A game mode's icon: the application image named by the mode's icon (`Modes/<key>.png` in the
/// environment's image folder), stretched to `size` × `size` points without interpolation and
/// hidden from accessibility. A missing image is drawn as the kit's image placeholder: a neutral
/// grey square of the same size.
class ModeIcon {
public:
    /// `icon` is the image name, "Modes/" followed by the mode's key.
    ModeIcon(std::string icon, double size);
    template <ModeWithIcon Mode>
    ModeIcon(const Mode& mode, double size) : ModeIcon(std::string(mode.icon()), size) {}

    View body() const;
    operator View() const { return body(); } // NOLINT: a component is a view

private:
    std::string icon_;
    double size_;
};

} // namespace tovrin::ui

#pragma GCC visibility pop
