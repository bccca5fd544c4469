// A stand-in for the desktop portal's settings, on the session bus it is started on: answers Read
// of org.freedesktop.appearance color-scheme with the scheme given (1 prefer dark, 2 prefer light)
// and, on SIGUSR1, switches between the two and says so with SettingChanged, as the portal does.
// Prints "ready" once it owns the portal's name.
// Usage: tovrin_portal_stand_in SCHEME

#include <cstdio>
#include <cstdlib>
#include <gio/gio.h>
#include <glib-unix.h>

namespace {

constexpr const char* path = "/org/freedesktop/portal/desktop";
// Must equal the interface name in the XML below: the object is registered from the XML, but the
// signal is emitted under this name.
constexpr const char* interfaceName = "org.freedesktop.portal.Settings";
// GDBus checks incoming calls against this description before handing them on, which is why call()
// can unpack two strings without looking at the types.
constexpr const char* introspection = R"(<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>)";

// Set from the argument, read by call() and changed on SIGUSR1. All of this happens on the main
// thread, so it needs no lock.
guint32 scheme = 2;
GDBusConnection* bus = nullptr;

void call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
          GVariant* parameters, GDBusMethodInvocation* invocation, gpointer) {
    const gchar* space = nullptr;
    const gchar* key = nullptr;
    // The & borrows both strings from parameters, so they are not freed here.
    g_variant_get(parameters, "(&s&s)", &space, &key);
    if (g_strcmp0(method, "Read") != 0 || g_strcmp0(space, "org.freedesktop.appearance") != 0 ||
        g_strcmp0(key, "color-scheme") != 0) {
        // Answers the call and gives up the invocation, so the function must return without
        // answering again.
        g_dbus_method_invocation_return_dbus_error(
            invocation, "org.freedesktop.portal.Error.NotFound", "Requested setting not found");
        return;
    }
    // Read wraps the value twice, as the portal of Debian 12 does.
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(v)", g_variant_new_variant(g_variant_new_uint32(scheme))));
}

GVariant* property(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                   GError**, gpointer) {
    // The description declares one property, version, so the name asked for need not be checked.
    return g_variant_new_uint32(1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tovrin_portal_stand_in SCHEME\n");
        return 2;
    }
    // Text that is no number reads as 0, which Read then reports as it is.
    scheme = static_cast<guint32>(std::atoi(argv[1]));
    GError* error = nullptr;
    bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus == nullptr) {
        std::fprintf(stderr, "tovrin_portal_stand_in: %s\n", error->message);
        return 1;
    }
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
    static const GDBusInterfaceVTable vtable{call, property, nullptr, {}};
    // Registered before the name is requested, so that a client that sees the name can call Read
    // at once.
    g_dbus_connection_register_object(bus, path, node->interfaces[0], &vtable, nullptr, nullptr,
                                      nullptr);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_bus_own_name_on_connection(
        bus, "org.freedesktop.portal.Desktop", G_BUS_NAME_OWNER_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, gpointer) {
            std::printf("ready\n");
            // Output to a pipe is buffered, and a test waiting for this line would not get it
            // while the loop runs.
            std::fflush(stdout);
        },
        [](GDBusConnection*, const gchar*, gpointer) {
            std::fprintf(stderr, "tovrin_portal_stand_in: the portal's name is taken\n");
            std::exit(1);
        },
        nullptr, nullptr);
    // GLib runs this from the main loop and not inside the signal handler, so it may allocate and
    // use the bus. "ready" is printed only once the loop runs, so whoever waits for it finds both
    // signal handlers in place.
    g_unix_signal_add(
        SIGUSR1,
        [](gpointer) -> gboolean {
            scheme = scheme == 1 ? 2 : 1;
            // No destination, so it is broadcast to every subscriber. The value is wrapped in one
            // variant here, against the two of Read.
            g_dbus_connection_emit_signal(bus, nullptr, path, interfaceName, "SettingChanged",
                                          g_variant_new("(ssv)", "org.freedesktop.appearance",
                                                        "color-scheme",
                                                        g_variant_new_uint32(scheme)),
                                          nullptr);
            // Keeps the handler, so each further SIGUSR1 switches back again.
            return G_SOURCE_CONTINUE;
        },
        nullptr);
    g_unix_signal_add(
        SIGTERM,
        [](gpointer data) -> gboolean {
            // Lets g_main_loop_run() return, so that the cleanup below runs and the exit status is
            // 0.
            g_main_loop_quit(static_cast<GMainLoop*>(data));
            return G_SOURCE_REMOVE;
        },
        loop);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
    g_dbus_node_info_unref(node);
    g_object_unref(bus);
    return 0;
}
