// The desktop host: one GTK window per placed widget (desktop.hpp), as each display system
// wants desktop widgets (desktop_surface.hpp), one host per session (session_claim.hpp).

#include "desktop_host.hpp"

#include "desktop.hpp"
#include "gtk_start.hpp"
#include "host_message.hpp"
#include "session_claim.hpp"

#include <gtk/gtk.h>

namespace tovrin::host {

// The prefix is the program's own name, so that its lines can be told from others on a shared
// standard error.
void say(const std::string& message) {
    g_printerr("tovrin-widgets-desktop: %s\n", message.c_str());
}

int runDesktopHost(const DesktopOptions& options, const ServiceChoice& service,
                   const std::stop_token& stop) {
    if (!gtk_support::startGtk("tovrin-widgets-desktop", "the desktop host")) {
        return 1;
    }
    // Claimed before any font is loaded or window made, so a second host leaves early. As a local
    // of the whole function it outlives the desktop below: the session stays claimed until the
    // last widget window is gone.
    const SessionClaim claim;
    if (!claim.taken()) {
        say("the desktop host already runs in this session");
        return 0;
    }
    auto fonts = ui::FontLibrary::load(ui::FontLibrary::defaultFaceFolder());
    if (!fonts) {
        say(fonts.error());
        return 1;
    }
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    {
        // The block ends the desktop and the stop callback before the loop is released, since the
        // callback holds the loop's bare pointer.
        Desktop desktop(options, service, std::move(*fonts),
                        surfaceForDisplay(gdk_display_get_default()));
        desktop.start();
        // A stop callback runs on the thread that asks for the stop, so it only queues an idle
        // source, which GLib allows from other threads; the quit itself happens on the main loop.
        // A stop between the check below and the run is not lost: its source waits until the loop
        // turns.
        const std::stop_callback quit(stop, [loop] {
            g_idle_add(
                [](gpointer data) -> gboolean {
                    g_main_loop_quit(static_cast<GMainLoop*>(data));
                    return G_SOURCE_REMOVE;
                },
                loop);
        });
        // Logging out closes the display.
        g_signal_connect_swapped(gdk_display_get_default(), "closed", G_CALLBACK(g_main_loop_quit),
                                 loop);
        if (!stop.stop_requested()) {
            g_main_loop_run(loop);
        }
    }
    g_main_loop_unref(loop);
    return 0;
}

} // namespace tovrin::host
