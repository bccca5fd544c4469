// On a Wayland compositor without the layer-shell protocol a widget is an ordinary undecorated
// window: the compositor places it, and a move is only a wish.

#include "desktop_surface.hpp"

namespace tovrin::host {

namespace {

class PlainWindow final : public DesktopSurface {
public:
    void prepare(GtkWindow*) const override {}
    void place(GtkWindow* window, const ui::Rect& frame, ScreenPlace, GdkMonitor* monitor,
               const GdkRectangle& area) const override {
        moveOnMonitor(window, frame, monitor, area);
    }
};

} // namespace

std::unique_ptr<DesktopSurface> plainWindowSurface() {
    return std::make_unique<PlainWindow>();
}

} // namespace tovrin::host
