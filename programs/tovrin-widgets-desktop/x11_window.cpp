// On X11 a widget is a desktop window: below every other, on every workspace, out of the task bar
// and the pager, placed where the host says.

#include "desktop_surface.hpp"

namespace tovrin::host {

namespace {

class X11Window final : public DesktopSurface {
public:
    void prepare(GtkWindow* window) const override {
        gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DESKTOP);
        gtk_window_set_keep_below(window, TRUE);
        gtk_window_stick(window);
    }
    void place(GtkWindow* window, const ui::Rect& frame, ScreenPlace, GdkMonitor* monitor,
               const GdkRectangle& area) const override {
        moveOnMonitor(window, frame, monitor, area);
    }
};

} // namespace

std::unique_ptr<DesktopSurface> x11Surface() {
    return std::make_unique<X11Window>();
}

} // namespace tovrin::host
