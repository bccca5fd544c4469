#pragma once

// How a widget's window sits on the desktop, one kind per display system: a desktop window on
// X11, a layer surface where the Wayland compositor offers the layer-shell protocol, an ordinary
// window where it does not.

#include "desktop_placements.hpp"
#include "tovrin/ui/geometry.hpp"

#include <gtk/gtk.h>
#include <memory>

namespace tovrin::host {

class DesktopSurface {
public:
    virtual ~DesktopSurface() = default;
    /// Makes a new, not yet shown window a desktop widget's.
    virtual void prepare(GtkWindow* window) const = 0;
    /// Puts the window at `frame`, in the coordinates of `monitor`, whose geometry is `area`; a
    /// widget at `at` keeps to that place's edges.
    virtual void place(GtkWindow* window, const ui::Rect& frame, ScreenPlace at,
                       GdkMonitor* monitor, const GdkRectangle& area) const = 0;
};

/// Moves a window that its window manager places to `frame` on `monitor` (whose geometry is
/// `area`); nothing without a monitor.
void moveOnMonitor(GtkWindow* window, const ui::Rect& frame, GdkMonitor* monitor,
                   const GdkRectangle& area);

std::unique_ptr<DesktopSurface> x11Surface();
std::unique_ptr<DesktopSurface> layerShellSurface();
std::unique_ptr<DesktopSurface> plainWindowSurface();

/// The surface for the display GTK opened, saying on standard error when the widgets cannot sit
/// on the desktop there.
std::unique_ptr<DesktopSurface> surfaceForDisplay(GdkDisplay* display);

} // namespace tovrin::host
