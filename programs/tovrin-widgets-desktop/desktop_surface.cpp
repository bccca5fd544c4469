/*
 * Chooses the kind of window the widgets get from the display GTK opened, and holds the move for
 * windows that a window manager places.
 */
#include "desktop_surface.hpp"

#include "host_message.hpp"

#include <gtk-layer-shell/gtk-layer-shell.h>
#include <string_view>

namespace tovrin::host {

void moveOnMonitor(GtkWindow* window, const ui::Rect& frame, GdkMonitor* monitor,
                   const GdkRectangle& area) {
    if (monitor == nullptr) {
        return;
    }
    // The frame counts from the monitor's corner, GTK's move from that of the whole screen: on a
    // monitor at x 1920, a frame at x 40.7 goes to 1960, its fraction dropped.
    gtk_window_move(window, area.x + static_cast<int>(frame.x), area.y + static_cast<int>(frame.y));
}

std::unique_ptr<DesktopSurface> surfaceForDisplay(GdkDisplay* display) {
    if (std::string_view(G_OBJECT_TYPE_NAME(display)) != "GdkWaylandDisplay") {
        return x11Surface();
    }
    // Asked only once the display is known to be Wayland's, as the protocol exists nowhere else.
    if (gtk_layer_is_supported()) {
        return layerShellSurface();
    }
    say("this Wayland compositor offers no layer-shell protocol, so the widgets are ordinary "
        "windows that it places itself");
    return plainWindowSurface();
}

} // namespace tovrin::host
