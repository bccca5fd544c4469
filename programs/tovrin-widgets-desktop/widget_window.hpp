#pragma once

// A placed widget's window: drawn from its entry at the window's scale and style, a press opening
// its link or its menu.

#include "desktop_surface.hpp"

namespace tovrin::host {

struct PlacedWidget;

/// Makes `placed`'s window (not yet shown) as `surface` wants desktop widgets.
void makeWidgetWindow(PlacedWidget& placed, const DesktopSurface& surface);

} // namespace tovrin::host
