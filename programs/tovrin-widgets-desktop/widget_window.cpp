/*
 * Builds the borderless GTK window of one placed widget and answers its draw and button-press
 * signals. Drawing lays the live entry out, clips it for the home-screen families, turns it into
 * an image and keeps that in the PlacedWidget, so that later draws only paint it again. Presses
 * read the same live entry, so a tap follows the link of what is shown at that moment. The
 * handlers hold the PlacedWidget by raw pointer, so it must stay at its address for as long as the
 * window can emit signals.
 */
#include "widget_window.hpp"

#include "desktop.hpp"
#include "host_message.hpp"
#include "tovrin/ui/palette.hpp"
#include "tovrin/widgets/widget_content.hpp"
#include "widget_menu.hpp"

#include <algorithm>

namespace tovrin::host {

namespace {

/// The corner radius of the reference phone's home-screen widgets, in points.
constexpr double homeScreenCornerRadius = 22;
/// How strongly a widget showing the cache's figures is drawn, so that it reads as not current.
constexpr double staleOpacity = 0.55;

/// The home screen shows its widgets inside a rounded rectangle with continuous corners; outside
/// it the desktop shows through.
void inHomeScreenShape(ui::LayoutResult& laidOut, widgets::WidgetFamily family) {
    // Every other family keeps its layout unclipped.
    if (family != widgets::WidgetFamily::systemSmall &&
        family != widgets::WidgetFamily::systemMedium) {
        return;
    }
    const ui::draw::Outline shape{.kind = ui::ShapeKind::roundedRectangle,
                                  .rect = {0, 0, laidOut.canvas.width, laidOut.canvas.height},
                                  .cornerRadius = homeScreenCornerRadius,
                                  .cornerStyle = ui::CornerStyle::continuous};
    // The push has to come before all the layout's commands and the pop after them; a command
    // outside the pair would be drawn past the corners.
    laidOut.commands.insert(laidOut.commands.begin(), ui::draw::PushClip{shape});
    laidOut.commands.emplace_back(ui::draw::PopClip{});
}

// The image is remade when there is none, or when the scale or the light or dark style differs
// from the one it was drawn for. A new entry is not among these tests, so it shows only once the
// old image has been forgotten.
gboolean draw(GtkWidget* window, cairo_t* cairo, PlacedWidget* placed) {
    const Desktop& desktop = *placed->desktop;
    // The limit is applied before the comparison as well as the cast: a factor of 4 becomes 3 in
    // both, so the kept image still matches on the next draw.
    const int scale = std::clamp(gtk_widget_get_scale_factor(window), 1, 3);
    if (!placed->image || placed->image->scale() != scale || placed->imageDark != desktop.dark()) {
        placed->forgetImage();
        ui::Environment environment;
        environment.interfaceStyle =
            desktop.dark() ? ui::InterfaceStyle::dark : ui::InterfaceStyle::light;
        environment.displayScale = static_cast<ui::DisplayScale>(scale);
        const auto& entry = placed->live->shown().entry;
        ui::LayoutResult laidOut =
            widgets::layoutContent(HostedWidget::content(entry, placed->placement.family),
                                   placed->placement.family, environment, desktop.fonts());
        inHomeScreenShape(laidOut, placed->placement.family);
        auto image = gtk_support::LayoutImage::draw(laidOut, scale, desktop.fonts());
        if (!image) {
            // Leaves before anything is painted, as there is no image to paint from. TRUE still
            // ends GTK's handling of the signal.
            say(image.error());
            return TRUE;
        }
        placed->image = std::move(*image);
        placed->imageDark = desktop.dark();
    }
    // SOURCE replaces the pixels, alpha included. With OVER, painting a fully transparent colour
    // would change nothing.
    cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
    if (gdk_screen_is_composited(gtk_widget_get_screen(window))) {
        cairo_set_source_rgba(cairo, 0, 0, 0, 0);
    } else {
        // Without a compositor nothing blends and transparent pixels show black.
        const ui::RGBA ground = ui::Palette::background.resolve(
            desktop.dark() ? ui::InterfaceStyle::dark : ui::InterfaceStyle::light);
        cairo_set_source_rgb(cairo, ground.red, ground.green, ground.blue);
    }
    cairo_paint(cairo);
    cairo_set_operator(cairo, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cairo, placed->image->surface(), 0, 0);
    // Staleness is asked at each draw and applied while painting, so it is not part of the kept
    // image.
    const bool stale = HostedWidget::cachedOrigin(placed->live->shown().entry).has_value();
    cairo_paint_with_alpha(cairo, stale ? staleOpacity : 1.0);
    return TRUE;
}

gboolean pressed(GtkWidget*, GdkEventButton* event, PlacedWidget* placed) {
    // GDK reports a double click as two plain presses and an extra double-press event; dropping
    // the extra one keeps it from opening the link a third time.
    if (event->type != GDK_BUTTON_PRESS) {
        return FALSE;
    }
    if (event->button == GDK_BUTTON_PRIMARY) {
        if (const auto link = HostedWidget::tapLink(placed->live->shown().entry)) {
            placed->desktop->open(*link);
        }
        // A primary press counts as handled even when the entry has no link.
        return TRUE;
    }
    if (event->button == GDK_BUTTON_SECONDARY) {
        showWidgetMenu(*placed, event);
        return TRUE;
    }
    return FALSE;
}

} // namespace

void makeWidgetWindow(PlacedWidget& placed, const DesktopSurface& surface) {
    GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    auto* window = GTK_WINDOW(widget);
    placed.window = widget;
    const std::string title = "Tovrin widget " + std::to_string(placed.placement.id);
    gtk_window_set_title(window, title.c_str());
    gtk_window_set_decorated(window, FALSE);
    gtk_window_set_resizable(window, FALSE);
    gtk_widget_set_size_request(widget, static_cast<int>(placed.size.width),
                                static_cast<int>(placed.size.height));
    gtk_widget_set_app_paintable(widget, TRUE);
    // Without an RGBA visual the window keeps its default one. A visual has to be chosen before
    // the window is realized, as it is here.
    if (GdkVisual* visual = gdk_screen_get_rgba_visual(gdk_screen_get_default())) {
        gtk_widget_set_visual(widget, visual);
    }
    gtk_window_set_skip_taskbar_hint(window, TRUE);
    gtk_window_set_skip_pager_hint(window, TRUE);
    gtk_window_set_accept_focus(window, FALSE);
    surface.prepare(window);
    gtk_widget_add_events(widget, GDK_BUTTON_PRESS_MASK);
    g_signal_connect(widget, "draw", G_CALLBACK(draw), &placed);
    g_signal_connect(widget, "button-press-event", G_CALLBACK(pressed), &placed);
    // Swapped, so that the widget itself is the argument of the redraw call. The draw that follows
    // finds the scale changed and remakes the image.
    g_signal_connect_swapped(widget, "notify::scale-factor", G_CALLBACK(gtk_widget_queue_draw),
                             widget);
}

} // namespace tovrin::host
