#pragma once

#include "tovrin/ui/geometry.hpp"

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// The canvas of one widget family on the reference phone: its size in points and the content
/// margins the host applies inside it. The families and their canvases are the widget host's
/// (tovrin/widgets/widget_canvas.hpp).
struct WidgetMetrics {
    Size size;
    EdgeInsets contentMargins;
    bool operator==(const WidgetMetrics&) const = default;
};

/// The reference phone all widget sizes are taken from: a 393 × 852-point screen, whose home-screen
/// widgets have the standard 16-point margins and whose lock-screen accessories have none.
inline constexpr Size referencePhoneScreen{393, 852};

} // namespace tovrin::ui

#pragma GCC visibility pop
