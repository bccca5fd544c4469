/*
 * Sets the environment defaults and the program name, then tries to open the display. The
 * variables come first because the toolkit reads them while it starts.
 */
#include "gtk_start.hpp"

#include <gtk/gtk.h>

namespace tovrin::gtk_support {

bool startGtk(const std::string& name, const std::string& what) {
    g_setenv("GDK_GL", "disable", FALSE);
    g_setenv("NO_AT_BRIDGE", "1", FALSE);
    g_set_prgname(name.c_str());
    if (gtk_init_check(nullptr, nullptr)) {
        return true;
    }
    g_printerr("%s: cannot open the display: %s needs a graphical session (DISPLAY for X11, "
               "WAYLAND_DISPLAY and XDG_RUNTIME_DIR for Wayland)\n",
               name.c_str(), what.c_str());
    return false;
}

} // namespace tovrin::gtk_support
