// On a Wayland compositor with the layer-shell protocol a widget is a layer surface on the bottom
// layer, anchored at the edges its place keeps to, its offsets the margins from them.

#include "desktop_surface.hpp"

#include <gtk-layer-shell/gtk-layer-shell.h>

namespace tovrin::host {

namespace {

// Holds no state: `prepare` runs once before the window is shown, and `place` sets monitor,
// anchors and margins afresh, so it can be repeated when the frame or the monitor changes.
class LayerShellWindow final : public DesktopSurface {
public:
    void prepare(GtkWindow* window) const override {
        // Must come first, before the window is realized: it makes the window a layer surface,
        // which the settings after it act on.
        gtk_layer_init_for_window(window);
        gtk_layer_set_layer(window, GTK_LAYER_SHELL_LAYER_BOTTOM);
        gtk_layer_set_namespace(window, "desktop");
        // The surface takes no keyboard focus, so typing stays with the programs in front.
        gtk_layer_set_keyboard_mode(window, GTK_LAYER_SHELL_KEYBOARD_MODE_NONE);
    }
    void place(GtkWindow* window, const ui::Rect& frame, ScreenPlace at, GdkMonitor* monitor,
               const GdkRectangle& area) const override {
        // Without a monitor the choice of output stays with the compositor.
        if (monitor != nullptr) {
            gtk_layer_set_monitor(window, monitor);
        }
        // Places that name neither right nor bottom fall to the left and top edges: `right`
        // anchors right and top, `bottom` anchors left and bottom.
        const bool right = at == ScreenPlace::topRight || at == ScreenPlace::right ||
                           at == ScreenPlace::bottomRight;
        const bool bottom = at == ScreenPlace::bottomLeft || at == ScreenPlace::bottom ||
                            at == ScreenPlace::bottomRight;
        // One edge of each opposite pair is anchored and the other released; a surface anchored at
        // both would be stretched between them.
        gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_LEFT, !right);
        gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_RIGHT, right);
        gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_TOP, !bottom);
        gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_BOTTOM, bottom);
        const auto x = static_cast<int>(frame.x);
        const auto y = static_cast<int>(frame.y);
        const auto width = static_cast<int>(frame.width);
        const auto height = static_cast<int>(frame.height);
        // Margins count only at anchored edges, so all four can be set. For a monitor 1920 wide
        // and a frame at x 1600, 300 wide, the right margin is 1920 - 1600 - 300 = 20. The
        // monitor's own offset stays out, as the anchors are already relative to it.
        gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_LEFT, x);
        gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_RIGHT, area.width - x - width);
        gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_TOP, y);
        gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_BOTTOM, area.height - y - height);
    }
};

} // namespace

std::unique_ptr<DesktopSurface> layerShellSurface() {
    return std::make_unique<LayerShellWindow>();
}

} // namespace tovrin::host
