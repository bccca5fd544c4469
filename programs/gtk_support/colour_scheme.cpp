/*
 * Combines two sources into one dark flag: GTK's own settings and the desktop portal's
 * color-scheme value. Settings signals, the portal's change signal and the answer to a first
 * asynchronous Read all end in decide(), which recomputes the flag from scratch and reports only a
 * change. The portal value is kept between calls, so a later GTK change is still weighed against
 * it.
 */
#include "colour_scheme.hpp"

#include <gtk/gtk.h>
#include <string_view>

namespace tovrin::gtk_support {

DesktopColourScheme::DesktopColourScheme(std::function<void()> changed)
    : changed_(std::move(changed)) {
    GtkSettings* settings = gtk_settings_get_default();
    int handler = 0;
    for (const char* property :
         {"notify::gtk-application-prefer-dark-theme", "notify::gtk-theme-name"}) {
        settingsHandlers_[handler++] = g_signal_connect_swapped(
            settings, property, G_CALLBACK(+[](DesktopColourScheme* scheme) { scheme->decide(); }),
            this);
    }
    // GTK's answer is settled before the bus is tried, so dark() is right even when the
    // constructor returns early. If that answer is dark, changed_ runs here, inside the
    // constructor, so the callback must cope with an owner still being built.
    decide();
    bus_ = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus_ == nullptr) {
        return;
    }
    portalSubscription_ = g_dbus_connection_signal_subscribe(
        bus_, "org.freedesktop.portal.Desktop", "org.freedesktop.portal.Settings", "SettingChanged",
        "/org/freedesktop/portal/desktop", "org.freedesktop.appearance", G_DBUS_SIGNAL_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
           GVariant* parameters, gpointer data) {
            const gchar* space = nullptr;
            const gchar* key = nullptr;
            GVariant* value = nullptr;
            // The two strings are borrowed from parameters, while value is a new reference that
            // has to be released below.
            g_variant_get(parameters, "(&s&sv)", &space, &key, &value);
            if (g_strcmp0(key, "color-scheme") == 0) {
                static_cast<DesktopColourScheme*>(data)->portalScheme(value);
            }
            g_variant_unref(value);
        },
        this, nullptr);
    cancellable_ = g_cancellable_new();
    g_dbus_connection_call(
        bus_, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
        "org.freedesktop.portal.Settings", "Read",
        g_variant_new("(ss)", "org.freedesktop.appearance", "color-scheme"), G_VARIANT_TYPE("(v)"),
        G_DBUS_CALL_FLAGS_NONE, 5000, cancellable_,
        [](GObject* bus, GAsyncResult* result, gpointer data) {
            GVariant* answer =
                g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, nullptr);
            if (answer == nullptr) {
                return; // no portal, none with settings, or this follower is gone
            }
            GVariant* outer = nullptr;
            g_variant_get(answer, "(v)", &outer);
            // Read wraps the value in a second variant.
            GVariant* value = g_variant_is_of_type(outer, G_VARIANT_TYPE_VARIANT)
                                  ? g_variant_get_variant(outer)
                                  : g_variant_ref(outer);
            static_cast<DesktopColourScheme*>(data)->portalScheme(value);
            g_variant_unref(value);
            g_variant_unref(outer);
            g_variant_unref(answer);
        },
        this);
}

DesktopColourScheme::~DesktopColourScheme() {
    for (const unsigned long handler : settingsHandlers_) {
        if (handler != 0) {
            g_signal_handler_disconnect(gtk_settings_get_default(), handler);
        }
    }
    if (cancellable_ != nullptr) {
        // Cancelling makes a pending Read finish with a null answer, so its callback returns
        // before it uses the pointer to this object.
        g_cancellable_cancel(cancellable_);
        g_object_unref(cancellable_);
    }
    if (bus_ != nullptr) {
        if (portalSubscription_ != 0) {
            g_dbus_connection_signal_unsubscribe(bus_, portalSubscription_);
        }
        g_object_unref(bus_);
    }
}

// A value of another type clears the stored preference, which hands the choice back to GTK's
// settings.
void DesktopColourScheme::portalScheme(GVariant* value) {
    // 0: no preference, 1: prefer dark, 2: prefer light.
    portalScheme_ = g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32)
                        ? std::optional(g_variant_get_uint32(value))
                        : std::nullopt;
    decide();
}

void DesktopColourScheme::decide() {
    gboolean preferDark = FALSE;
    gchar* theme = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &preferDark,
                 "gtk-theme-name", &theme, nullptr);
    const std::string_view themeName = theme == nullptr ? "" : theme;
    const bool gtkDark = preferDark || themeName.ends_with("-dark") || themeName.ends_with(":dark");
    g_free(theme);
    // An empty optional equals neither number, so it acts like 0. With the theme "Adwaita-dark", a
    // portal value of 2 gives light, while 0 or none gives dark.
    const bool dark = portalScheme_ == 1u || (portalScheme_ != 2u && gtkDark);
    if (dark != dark_) {
        dark_ = dark;
        if (changed_) {
            changed_();
        }
    }
}

} // namespace tovrin::gtk_support
