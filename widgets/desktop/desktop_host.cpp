// The desktop host's windows: one GTK window per placed widget, as a layer surface on Wayland
// compositors that offer the layer-shell protocol and as a desktop window on X11. The only source
// of the project that includes GTK, so that GTK's headers are compiled once.

#include "desktop_host.hpp"

#include "colour_scheme.hpp"
#include "desktop_command.hpp"
#include "desktop_placements.hpp"
#include "gtk_start.hpp"
#include "layout_image.hpp"
#include "live_widget.hpp"
#include "main_loop.hpp"
#include "tovrin/app/readable.hpp"
#include "tovrin/app/url_opener.hpp"
#include "tovrin/app/writer_lock.hpp"
#include "tovrin/ui/font_library.hpp"
#include "tovrin/ui/palette.hpp"
#include "tovrin/widgets/widget_content.hpp"
#include "widget_kinds.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtk-layer-shell/gtk-layer-shell.h>
#include <gtk/gtk.h>
#include <map>
#include <memory>
#include <sys/file.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tovrin::host {

namespace {

/// The corner radius of the reference phone's home-screen widgets, in points.
constexpr double homeScreenCornerRadius = 22;
/// How strongly a widget showing the cache's figures is drawn, so that it reads as not current.
constexpr double staleOpacity = 0.55;
/// Milliseconds between tries of a change while another program holds the placement file's lock.
constexpr guint editRetryInterval = 100;

void say(const std::string& message) {
    // The message is passed as an argument and not as the format, so a percent sign in a path or a
    // link prints as it stands.
    g_printerr("tovrin-widgets-desktop: %s\n", message.c_str());
}

/// Runs `action` from the main loop once the signal's emission is over (a menu item's action may
/// destroy the window the menu belongs to).
/// A signal's action, and whether it applies at the moment of the emission.
struct SignalAction {
    std::function<void()> action;
    // Asked during the emission itself, while the instance still has the state that the signal
    // reports; the action runs later, when that state may have changed.
    std::function<bool()> applies;
};

// Connects a signal whose handler takes just the instance and the data, such as "activate" or
// "toggled"; a signal with further arguments would put one of them where `data` is expected. The
// SignalAction lives on the heap and belongs to the closure, whose destroy notify deletes it when
// the handler goes away with its instance. Without `applies`, each emission counts.
void onSignal(
    gpointer instance, const char* signal, std::function<void()> action,
    std::function<bool()> applies = [] { return true; }) {
    g_signal_connect_data(
        instance, signal, G_CALLBACK(+[](GtkWidget*, gpointer data) {
            const auto& connected = *static_cast<SignalAction*>(data);
            if (!connected.applies()) {
                return;
            }
            gtk_support::onMainLoop(connected.action);
        }),
        new SignalAction{std::move(action), std::move(applies)},
        [](gpointer data, GClosure*) { delete static_cast<SignalAction*>(data); }, GConnectFlags{});
}

// How the windows reach the desktop. runDesktopHost chooses it once from the display, and it holds
// for the host's life: makeWindow sets each window up by it and arrangeAll positions by it.
enum class Surface {
    x11,         ///< a desktop window, kept below, on every workspace
    layerShell,  ///< a layer surface on the bottom layer
    plainWindow, ///< a Wayland compositor without layer-shell: an undecorated window
};

class DesktopHost;

/// One placed widget: its live timeline and its window.
struct PlacedWidget {
    // The way back to the host for the plain functions connected to GTK signals, which are handed
    // just the PlacedWidget.
    DesktopHost* host = nullptr;
    // What the file last said of this widget. DesktopHost::apply overwrites it in place when just
    // the position changed.
    Placement placement;
    std::unique_ptr<LiveWidget> live;
    // Set by makeWindow and destroyed with this struct. It must exist before `live` is made,
    // because the callback given to the LiveWidget draws on it.
    GtkWidget* window = nullptr;
    // The canvas of the placeholder's layout. It fixes the window's size and is what arrangeAll
    // hands to arrange(), so entries that come later do not resize the window.
    ui::Size size;
    /// The drawing at the scale and style it was made for, until the entry changes.
    std::optional<gtk_support::LayoutImage> image;
    // The colour scheme `image` was drawn for. The scale needs no such field because the image
    // knows its own.
    bool imageDark = false;

    // The timeline goes first: its callback uses `window`, so it must not outlive it.
    ~PlacedWidget() {
        live.reset();
        if (window != nullptr) {
            gtk_widget_destroy(window);
        }
    }
    void forgetImage() { image.reset(); }
};

// Keeps the desktop equal to the placement file. Changes from the menus are not made on the
// widgets but written to the file by edit(), and both edit() and the file monitor end in apply(),
// which compares the placements with what is shown, makes or drops widgets and then arranges them.
// It works from GTK's main loop, and the callbacks it registers hold a bare pointer to it, so it
// must stay at one address.
class DesktopHost {
public:
    DesktopHost(const DesktopOptions& options, const ServiceChoice& service, ui::FontLibrary fonts,
                Surface surface)
        : options_(options), service_(service), fonts_(std::move(fonts)), surface_(surface) {}

    ~DesktopHost() {
        // The timer's callback holds a bare pointer to this host, so a pending one must not fire
        // after it.
        if (editRetry_ != 0) {
            g_source_remove(editRetry_);
        }
        if (monitor_ != nullptr) {
            g_object_unref(monitor_);
        }
        // Cleared here and not left to the members' own destruction: colourScheme_ is declared
        // last and would be gone first, while drawing a widget still asks the host for the scheme.
        widgets_.clear();
    }

    void start() {
        // Watching begins before the first read, so a change made between the two brings another
        // reload and is not missed.
        followPlacementFile();
        GdkDisplay* display = gdk_display_get_default();
        for (const char* signal : {"monitor-added", "monitor-removed"}) {
            g_signal_connect_swapped(
                display, signal, G_CALLBACK(+[](DesktopHost* host) { host->arrangeAll(); }), this);
        }
        // Whether the screen is composited changes just the ground painted under the image, so the
        // images are kept.
        g_signal_connect_swapped(gdk_screen_get_default(), "composited-changed",
                                 G_CALLBACK(+[](DesktopHost* host) { host->redrawAll(false); }),
                                 this);
        reload();
    }

    bool dark() const { return colourScheme_.dark(); }
    const ui::FontLibrary& fonts() const { return fonts_; }
    Surface surface() const { return surface_; }

    // Starts the opener as a child process and returns at once. A failure to start is reported
    // here, a failure of the opener itself when the child ends.
    void open(const std::string& link) {
        const auto child = app::startOpener(link, HostedWidget::tapLinkSchemes);
        if (!child) {
            say(child.error());
            return;
        }
        // The part before "://", or the whole link where there is none. It is taken out now
        // because the message about the outcome is made after this call has returned.
        const std::string scheme = link.substr(0, link.find("://"));
        g_child_watch_add_full(
            G_PRIORITY_DEFAULT, *child,
            [](GPid, gint status, gpointer data) {
                // The watch calls this once, when the child has exited, so the string allocated
                // for it is taken over and freed here.
                const std::unique_ptr<std::string> linkScheme(static_cast<std::string*>(data));
                if (const auto outcome = app::openerOutcome(status, *linkScheme); !outcome) {
                    say(outcome.error());
                }
            },
            new std::string(scheme), nullptr);
    }

    /// Changes the placement `id` in the file (and so on the desktop); `change` answers false to
    /// remove it. The host never waits for the file's lock: while another program changes the
    /// file, the change waits its turn on a timer, behind any other that waits.
    void edit(int id, const std::function<bool(Placement&)>& change) {
        // Trying the lock now could let this change overtake older ones that still wait for the
        // timer.
        if (!waitingEdits_.empty()) {
            editLater(id, change);
            return;
        }
        const auto lock = app::WriterLock::tryTake(options_.placements);
        if (!lock) {
            say(lock.error());
            return;
        }
        // The try has three results: an error, which drops the change with a message; no lock,
        // because another holds it; and the lock, held until this function returns.
        if (!*lock) {
            editLater(id, change);
            return;
        }
        // Read afresh under the lock and not taken from the widgets, so that what another program
        // wrote since the last reload is kept when the file is written back.
        auto placements = readPlacements(options_.placements);
        if (!placements) {
            say(placements.error());
            return;
        }
        const auto placement = std::ranges::find(*placements, id, &Placement::id);
        if (placement == placements->end()) {
            return; // taken off meanwhile
        }
        // `change` alters the entry in place; its answer only decides whether the entry stays in
        // the list.
        if (!change(*placement)) {
            placements->erase(placement);
        }
        if (const auto written = writePlacements(options_.placements, *placements); !written) {
            say(written.error());
            return;
        }
        // Shown at once, without waiting for the file monitor. The monitor's later event reads the
        // same placements, finds nothing to make or drop and just arranges again.
        apply(*placements);
    }

    // With `forget` the drawings are made anew, as after a change of colour scheme; without it the
    // windows are repainted from the images they have.
    void redrawAll(bool forget) {
        for (auto& [id, widget] : widgets_) {
            if (forget) {
                widget->forgetImage();
            }
            gtk_widget_queue_draw(widget->window);
        }
    }

private:
    void editLater(int id, const std::function<bool(Placement&)>& change) {
        waitingEdits_.emplace_back(id, change);
        // One timer serves the whole queue, so a change that joins while it runs needs none of its
        // own.
        if (editRetry_ != 0) {
            return;
        }
        editRetry_ = g_timeout_add(
            editRetryInterval,
            [](gpointer data) -> gboolean {
                auto& host = *static_cast<DesktopHost*>(data);
                // GLib removes this source when the callback returns, so its number is dropped
                // first. An edit below that finds the file still locked can then start a new
                // timer.
                host.editRetry_ = 0;
                // The queue is emptied before the edits run, or edit() would find it filled and
                // put them all back. With A, B and C waiting and the lock still held, A is queued
                // again, B and C see a filled queue and follow it, and the order stays A, B, C.
                for (const auto& [waitingId, waitingChange] :
                     std::exchange(host.waitingEdits_, {})) {
                    host.edit(waitingId, waitingChange);
                }
                return G_SOURCE_REMOVE;
            },
            this);
    }

    void reload() {
        auto placements = readPlacements(options_.placements);
        if (!placements) {
            // An edit in progress, or a mistake: what is shown stays until the file reads again.
            say(placements.error() + " (the widgets stay as they were until it is mended)");
            return;
        }
        apply(*placements);
    }

    // Makes the desktop match `placements`. A widget whose kind, family and name are unchanged
    // keeps its window and timeline and is just moved; a change to one of the three makes a new
    // widget under the same id. So resizing a widget replaces it, while moving it to another
    // corner does not.
    void apply(const std::vector<Placement>& placements) {
        std::map<int, std::unique_ptr<PlacedWidget>> kept;
        for (const Placement& placement : placements) {
            const auto existing = widgets_.find(placement.id);
            if (existing != widgets_.end() && existing->second->placement.kind == placement.kind &&
                existing->second->placement.family == placement.family &&
                existing->second->placement.name == placement.name) {
                existing->second->placement = placement;
                // The old map is left with an empty pointer here, which does no harm because the
                // whole map is replaced below.
                kept.emplace(placement.id, std::move(existing->second));
                continue;
            }
            // A widget that cannot be made is left out and the others go on. As it is not in the
            // map, the next apply() tries it again.
            if (auto made = place(placement)) {
                kept.emplace(placement.id, std::move(made));
            }
        }
        // Whatever was not kept leaves the desktop here.
        widgets_ = std::move(kept);
        // Built from the widgets that exist, so that an id in order_ can be looked up in widgets_
        // without a check.
        order_.clear();
        for (const Placement& placement : placements) {
            if (widgets_.contains(placement.id)) {
                order_.push_back(placement.id);
            }
        }
        arrangeAll();
    }

    // Builds one widget and shows its window, or reports why not and returns null. The position is
    // left to the arrangeAll() that ends apply().
    std::unique_ptr<PlacedWidget> place(const Placement& placement) {
        std::optional<std::string> name;
        // Just the kinds with a name to configure get one: the placement's own first, then the
        // default from the options. For other kinds a name in the file is ignored.
        if (kindConfiguration(placement.kind)) {
            name = placement.name ? placement.name : options_.defaultPlayer;
        }
        auto hosted = HostedWidget::make(placement.kind, name, service_, options_.gameLink);
        if (!hosted) {
            say("widget " + std::to_string(placement.id) + ": " + hosted.error());
            return nullptr;
        }
        auto placed = std::make_unique<PlacedWidget>();
        placed->host = this;
        placed->placement = placement;
        // Laid out once from the placeholder, before real figures are there, because the window
        // needs its size when it is made.
        placed->size = widgets::layoutContent(
                           HostedWidget::content(hosted->placeholder().entry, placement.family),
                           placement.family, ui::Environment{}, fonts_)
                           .canvas;
        // Before the LiveWidget, whose callback sets the tooltip on this window and queues its
        // drawing.
        makeWindow(*placed);
        // The callback needs an address that holds after `placed` is returned and moved into the
        // map; the object behind the unique_ptr stays where it is.
        PlacedWidget* raw = placed.get();
        placed->live = std::make_unique<LiveWidget>(std::move(*hosted), [raw] {
            raw->forgetImage();
            const auto cached = HostedWidget::cachedOrigin(raw->live->shown().entry);
            const std::string tip = cached && cached->cachedAt
                                        ? "Figures of " + app::localDateTime(*cached->cachedAt) +
                                              " from the cache: the service does not answer"
                                        : "";
            // A null text takes the tooltip away, so the note about the cache goes once a current
            // entry is shown.
            gtk_widget_set_tooltip_text(raw->window, tip.empty() ? nullptr : tip.c_str());
            gtk_widget_queue_draw(raw->window);
        });
        gtk_widget_show(placed->window);
        return placed;
    }

    void makeWindow(PlacedWidget& placed);

    // Positions all windows anew from the monitors as they are now. It runs after each apply() and
    // when a monitor comes or goes. arrange() gets sizes without origins, so its frames are
    // relative to the monitor each one names.
    void arrangeAll() {
        GdkDisplay* display = gdk_display_get_default();
        std::vector<ui::Size> monitors;
        std::vector<GdkRectangle> geometries;
        for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
            GdkRectangle geometry{};
            gdk_monitor_get_geometry(gdk_display_get_monitor(display, i), &geometry);
            geometries.push_back(geometry);
            monitors.push_back(
                {static_cast<double>(geometry.width), static_cast<double>(geometry.height)});
        }
        std::vector<Placement> placements;
        std::vector<ui::Size> sizes;
        for (const int id : order_) {
            placements.push_back(widgets_.at(id)->placement);
            sizes.push_back(widgets_.at(id)->size);
        }
        // Placements, sizes and frames run parallel to order_: the frame at index i is used for
        // the widget order_[i].
        const auto frames = arrange(placements, sizes, monitors);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            PlacedWidget& placed = *widgets_.at(order_[i]);
            const ui::Rect frame = frames[i].frame;
            const auto x = static_cast<int>(frame.x);
            const auto y = static_cast<int>(frame.y);
            auto* window = GTK_WINDOW(placed.window);
            if (surface_ == Surface::layerShell) {
                const GdkRectangle monitor =
                    geometries.empty() ? GdkRectangle{} : geometries[frames[i].monitor];
                if (!geometries.empty()) {
                    gtk_layer_set_monitor(window,
                                          gdk_display_get_monitor(display, frames[i].monitor));
                }
                // Anchored at the edges it keeps to, the offsets as margins from them.
                const ScreenPlace at = placed.placement.at;
                const bool right = at == ScreenPlace::topRight || at == ScreenPlace::right ||
                                   at == ScreenPlace::bottomRight;
                const bool bottom = at == ScreenPlace::bottomLeft || at == ScreenPlace::bottom ||
                                    at == ScreenPlace::bottomRight;
                // One horizontal and one vertical edge are anchored. Anchoring opposite edges
                // together would centre or stretch the surface and not hold it in a corner.
                gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_LEFT, !right);
                gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_RIGHT, right);
                gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_TOP, !bottom);
                gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_BOTTOM, bottom);
                const auto width = static_cast<int>(frame.width);
                const auto height = static_cast<int>(frame.height);
                gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_LEFT, x);
                // The distance from the frame's right side to the monitor's. On a monitor 1920
                // wide, a frame at x 1590 with width 300 leaves 1920 - 1590 - 300 = 30. All four
                // margins are set, but those of edges without an anchor have no effect.
                gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_RIGHT, monitor.width - x - width);
                gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_TOP, y);
                gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_BOTTOM,
                                     monitor.height - y - height);
            } else if (!geometries.empty()) {
                const GdkRectangle& monitor = geometries[frames[i].monitor];
                // X11 has one coordinate space for all monitors, so the monitor's origin is added:
                // x 30 on a monitor that begins at 1920 becomes 1950. A plain Wayland window also
                // comes this way, but there the compositor decides the place.
                gtk_window_move(window, monitor.x + x, monitor.y + y);
            }
        }
    }

    void followPlacementFile() {
        // A folder that exists can be watched; the file may come and go inside it.
        std::error_code ignored;
        std::filesystem::create_directories(options_.placements.parent_path(), ignored);
        GFile* file = g_file_new_for_path(options_.placements.c_str());
        GError* error = nullptr;
        // The flag makes a rename arrive as move events, which the handler below tells apart, and
        // not as a deletion and a creation.
        monitor_ = g_file_monitor_file(file, G_FILE_MONITOR_WATCH_MOVES, nullptr, &error);
        g_object_unref(file);
        // The host goes on without a monitor: changes made from its own menus still show, because
        // edit() calls apply() itself, while edits by other programs do not.
        if (monitor_ == nullptr) {
            say("cannot follow " + options_.placements.string() + ": " + error->message +
                "; restart the host after editing it");
            g_error_free(error);
            return;
        }
        // A plain "changed" event is passed over because the writer may be in the middle of the
        // file; the hint that changes are done follows it.
        g_signal_connect_swapped(
            monitor_, "changed",
            G_CALLBACK(+[](DesktopHost* host, GFile*, GFile*, GFileMonitorEvent event) {
                // A file replaced whole arrives as a move into place or as a finished write.
                if (event == G_FILE_MONITOR_EVENT_CHANGES_DONE_HINT ||
                    event == G_FILE_MONITOR_EVENT_MOVED_IN ||
                    event == G_FILE_MONITOR_EVENT_RENAMED ||
                    event == G_FILE_MONITOR_EVENT_DELETED ||
                    event == G_FILE_MONITOR_EVENT_MOVED_OUT) {
                    host->reload();
                }
            }),
            this);
    }

    // Options and service are held by reference, so the caller must keep both alive for as long as
    // the host.
    const DesktopOptions& options_;
    const ServiceChoice& service_;
    ui::FontLibrary fonts_;
    Surface surface_;
    // Keyed by the placement's id. The pointers matter: the addresses of the widgets are signal
    // data and must survive the move from one map to the next in apply().
    std::map<int, std::unique_ptr<PlacedWidget>> widgets_;
    std::vector<int> order_; ///< the file's order, which stacks them
    // Null when the file could not be followed.
    GFileMonitor* monitor_ = nullptr;
    /// Changes that found the file locked by another writer, in the order they were asked for,
    /// and the timer that tries them again.
    std::vector<std::pair<int, std::function<bool(Placement&)>>> waitingEdits_;
    // The timer's source number, zero while none is pending.
    guint editRetry_ = 0;
    /// Last, so that what its changes redraw is there.
    gtk_support::DesktopColourScheme colourScheme_{[this] { redrawAll(true); }};
};

/// The home screen shows its widgets inside a rounded rectangle with continuous corners; outside
/// it the desktop shows through.
void inHomeScreenShape(ui::LayoutResult& laidOut, widgets::WidgetFamily family) {
    // Just these two families are clipped; a layout of another family keeps its full canvas.
    if (family != widgets::WidgetFamily::systemSmall &&
        family != widgets::WidgetFamily::systemMedium) {
        return;
    }
    const ui::draw::Outline shape{.kind = ui::ShapeKind::roundedRectangle,
                                  .rect = {0, 0, laidOut.canvas.width, laidOut.canvas.height},
                                  .cornerRadius = homeScreenCornerRadius,
                                  .cornerStyle = ui::CornerStyle::continuous};
    // The clip must come before the first command and be released after the last, so that it
    // covers the whole drawing and leaves the clip stack balanced.
    laidOut.commands.insert(laidOut.commands.begin(), ui::draw::PushClip{shape});
    laidOut.commands.emplace_back(ui::draw::PopClip{});
}

// Paints from the kept image and lays the entry out again only when there is none or when scale or
// colour scheme differ from those it was made for. A new entry gets here through forgetImage(), so
// the comparison need not look at the content.
gboolean draw(GtkWidget* window, cairo_t* cairo, PlacedWidget* placed) {
    const DesktopHost& host = *placed->host;
    // The layout knows scales one to three. A window at scale 4 is drawn at 3.
    const int scale = std::clamp(gtk_widget_get_scale_factor(window), 1, 3);
    if (!placed->image || placed->image->scale() != scale || placed->imageDark != host.dark()) {
        placed->forgetImage();
        ui::Environment environment;
        environment.interfaceStyle =
            host.dark() ? ui::InterfaceStyle::dark : ui::InterfaceStyle::light;
        environment.displayScale = static_cast<ui::DisplayScale>(scale);
        const auto& entry = placed->live->shown().entry;
        ui::LayoutResult laidOut =
            widgets::layoutContent(HostedWidget::content(entry, placed->placement.family),
                                   placed->placement.family, environment, host.fonts());
        inHomeScreenShape(laidOut, placed->placement.family);
        auto image = gtk_support::LayoutImage::draw(laidOut, scale, host.fonts());
        if (!image) {
            // Nothing is painted and no image is kept, so the next draw tries again.
            say(image.error());
            return TRUE;
        }
        placed->image = std::move(*image);
        placed->imageDark = host.dark();
    }
    // SOURCE replaces the pixels, alpha included. With OVER, painting a fully transparent colour
    // would change nothing and the old content would stay.
    cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
    if (gdk_screen_is_composited(gtk_widget_get_screen(window))) {
        cairo_set_source_rgba(cairo, 0, 0, 0, 0);
    } else {
        // Without a compositor nothing blends and transparent pixels show black.
        const ui::RGBA ground = ui::Palette::background.resolve(
            host.dark() ? ui::InterfaceStyle::dark : ui::InterfaceStyle::light);
        cairo_set_source_rgb(cairo, ground.red, ground.green, ground.blue);
    }
    cairo_paint(cairo);
    cairo_set_operator(cairo, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cairo, placed->image->surface(), 0, 0);
    // Judged at each paint and not stored in the image, since the opacity is applied while
    // painting.
    const bool stale = HostedWidget::cachedOrigin(placed->live->shown().entry).has_value();
    cairo_paint_with_alpha(cairo, stale ? staleOpacity : 1.0);
    // TRUE ends the emission, so GTK's own drawing of the window does not follow.
    return TRUE;
}

// Asks for the widget's name in a modal dialog and hands the answer to the host's edit(). It
// blocks its caller, but gtk_dialog_run turns the main loop meanwhile, so timers and drawing go
// on.
void editName(PlacedWidget& placed, const NameConfiguration& words) {
    const std::string title(words.dialogTitle);
    const std::string prompt(words.prompt);
    const std::string hint(words.emptyHint);
    GtkWidget* dialog =
        gtk_dialog_new_with_buttons(title.c_str(), nullptr, GTK_DIALOG_MODAL, "_Cancel",
                                    GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    GtkWidget* entry = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(entry), placed.placement.name.value_or("").c_str());
    gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
    gtk_entry_set_placeholder_text(GTK_ENTRY(entry), hint.c_str());
    GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
    gtk_container_set_border_width(GTK_CONTAINER(area), 12);
    gtk_container_add(GTK_CONTAINER(area), gtk_label_new(prompt.c_str()));
    gtk_container_add(GTK_CONTAINER(area), entry);
    gtk_widget_show_all(dialog);
    const int response = gtk_dialog_run(GTK_DIALOG(dialog));
    // Copied before the dialog is destroyed, because the text belongs to the entry inside it.
    std::string name = gtk_entry_get_text(GTK_ENTRY(entry));
    gtk_widget_destroy(dialog);
    // Cancel, Escape and closing the window all end up here and change nothing.
    if (response != GTK_RESPONSE_ACCEPT) {
        return;
    }
    // Trims blanks and tabs at both ends. In "  ab c " the first other character is at 2 and the
    // last at 5, so 5 - 2 + 1 = 4 characters remain: "ab c". Input of blanks alone becomes empty,
    // which clears the placement's name, and place() then falls back to the default player.
    const auto first = name.find_first_not_of(" \t");
    name = first == std::string::npos
               ? ""
               : name.substr(first, name.find_last_not_of(" \t") - first + 1);
    placed.host->edit(placed.placement.id, [&](Placement& placement) {
        placement.name = name.empty() ? std::nullopt : std::optional(name);
        return true;
    });
}

// Builds a new menu for each click, so that it shows the widget's present kind and family.
void showMenu(PlacedWidget& placed, GdkEventButton* event) {
    DesktopHost* host = placed.host;
    // The size and removal actions carry the id and not the widget: edit() looks it up in the file
    // and does nothing if the placement has gone meanwhile.
    const int id = placed.placement.id;
    GtkWidget* menu = gtk_menu_new();
    const auto item = [&](const char* label, std::function<void()> action) {
        GtkWidget* entry = gtk_menu_item_new_with_label(label);
        onSignal(entry, "activate", std::move(action));
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), entry);
    };
    PlacedWidget* raw = &placed;
    item("Refresh now", [raw] { raw->live->refreshNow(); });
    // The same test as in place(): just kinds that take a name offer to change it.
    if (const auto words = kindConfiguration(placed.placement.kind)) {
        item(std::string(words->menuItem).c_str(), [raw, words] { editName(*raw, *words); });
    }
    const auto families = placed.live->widget().families();
    // With a single family there is nothing to choose, so the submenu is left out.
    if (families.size() > 1) {
        GtkWidget* sizes = gtk_menu_new();
        // A null group starts a new one; each further choice joins the group of the one before,
        // which is what makes them exclude each other.
        GSList* group = nullptr;
        std::vector<GtkWidget*> choices;
        for (const auto family : families) {
            const std::string label(widgets::familyName(family));
            GtkWidget* choice = gtk_radio_menu_item_new_with_label(group, label.c_str());
            group = gtk_radio_menu_item_get_group(GTK_RADIO_MENU_ITEM(choice));
            gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(choice),
                                           family == placed.placement.family);
            gtk_menu_shell_append(GTK_MENU_SHELL(sizes), choice);
            choices.push_back(choice);
        }
        // Connected once the group is set: choosing one turns another off, which toggles it too,
        // so only the choice turned on counts.
        for (std::size_t i = 0; i < choices.size(); ++i) {
            const auto family = families[i];
            onSignal(
                choices[i], "toggled",
                [host, id, family] {
                    host->edit(id, [family](Placement& placement) {
                        placement.family = family;
                        return true;
                    });
                },
                [choice = choices[i]] {
                    return gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(choice)) == TRUE;
                });
        }
        GtkWidget* size = gtk_menu_item_new_with_label("Size");
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(size), sizes);
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), size);
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
    // Answering false makes edit() erase the placement, and the apply() that follows destroys the
    // window.
    item("Remove", [host, id] { host->edit(id, [](Placement&) { return false; }); });
    // The menu has no parent that would destroy it, so it is done here, but from an idle callback:
    // GTK deactivates the menu before it activates the chosen item, and destroying it at once
    // would lose the choice.
    g_signal_connect(menu, "deactivate", G_CALLBACK(+[](GtkWidget* shown) {
                         g_idle_add(
                             [](gpointer data) -> gboolean {
                                 gtk_widget_destroy(GTK_WIDGET(data));
                                 return G_SOURCE_REMOVE;
                             },
                             shown);
                     }),
                     nullptr);
    gtk_widget_show_all(menu);
    gtk_menu_popup_at_pointer(GTK_MENU(menu), reinterpret_cast<GdkEvent*>(event));
}

gboolean pressed(GtkWidget*, GdkEventButton* event, PlacedWidget* placed) {
    // A double or triple click also sends events of its own types after the ordinary presses;
    // taking those too would open the link once more.
    if (event->type != GDK_BUTTON_PRESS) {
        return FALSE;
    }
    if (event->button == GDK_BUTTON_PRIMARY) {
        // Asked of the entry now shown, so the link follows the content. Without one the click is
        // still consumed.
        if (const auto link = HostedWidget::tapLink(placed->live->shown().entry)) {
            placed->host->open(*link);
        }
        return TRUE;
    }
    if (event->button == GDK_BUTTON_SECONDARY) {
        showMenu(*placed, event);
        return TRUE;
    }
    return FALSE;
}

// Creates the window without showing it. The visual and the layer surface must be set before it is
// realized, so place() shows it at the end.
void DesktopHost::makeWindow(PlacedWidget& placed) {
    GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    auto* window = GTK_WINDOW(widget);
    placed.window = widget;
    const std::string title = "Tovrin widget " + std::to_string(placed.placement.id);
    gtk_window_set_title(window, title.c_str());
    gtk_window_set_decorated(window, FALSE);
    gtk_window_set_resizable(window, FALSE);
    // With resizing off, the requested size is the size the window gets.
    gtk_widget_set_size_request(widget, static_cast<int>(placed.size.width),
                                static_cast<int>(placed.size.height));
    // GTK then paints no themed background, which would otherwise show outside the rounded
    // corners.
    gtk_widget_set_app_paintable(widget, TRUE);
    // A visual with alpha lets those corners be transparent. A screen without one returns null and
    // the window keeps its default visual.
    if (GdkVisual* visual = gdk_screen_get_rgba_visual(gdk_screen_get_default())) {
        gtk_widget_set_visual(widget, visual);
    }
    gtk_window_set_skip_taskbar_hint(window, TRUE);
    gtk_window_set_skip_pager_hint(window, TRUE);
    gtk_window_set_accept_focus(window, FALSE);
    if (surface_ == Surface::layerShell) {
        gtk_layer_init_for_window(window);
        gtk_layer_set_layer(window, GTK_LAYER_SHELL_LAYER_BOTTOM);
        gtk_layer_set_namespace(window, "desktop");
        gtk_layer_set_keyboard_mode(window, GTK_LAYER_SHELL_KEYBOARD_MODE_NONE);
    } else if (surface_ == Surface::x11) {
        gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DESKTOP);
        gtk_window_set_keep_below(window, TRUE);
        gtk_window_stick(window);
    }
    gtk_widget_add_events(widget, GDK_BUTTON_PRESS_MASK);
    // The macro casts away the handlers' types, so their parameters must match the signals by
    // hand. `placed` is their data and stays valid because it owns the window.
    g_signal_connect(widget, "draw", G_CALLBACK(draw), &placed);
    g_signal_connect(widget, "button-press-event", G_CALLBACK(pressed), &placed);
    // After the window moves to a monitor of another scale, draw() sees that the image's scale
    // differs and makes a new one.
    g_signal_connect_swapped(widget, "notify::scale-factor", G_CALLBACK(gtk_widget_queue_draw),
                             widget);
}

/// One host per session: the application's name on the session bus, or, without a bus, a lock
/// in the runtime folder. Holds it while it lives.
class SessionClaim {
public:
    SessionClaim() {
        const std::string id = desktopApplicationId();
        application_ = g_application_new(id.c_str(), G_APPLICATION_DEFAULT_FLAGS);
        const bool registered = g_application_register(application_, nullptr, nullptr);
        // Registering also succeeds without a session bus, so success alone proves nothing; there
        // must be a connection too.
        if (registered && g_application_get_dbus_connection(application_) != nullptr) {
            // Remote means that another process already owns the name.
            taken_ = !g_application_get_is_remote(application_);
            return;
        }
        // No bus: every instance would think itself the only one.
        const std::string path = std::string(g_get_user_runtime_dir()) + "/" + id + ".lock";
        // Closed on exec because an flock belongs to the open file, which a child would share: an
        // opener that outlives the host would keep the lock.
        lock_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lock_ < 0) {
            say("cannot open " + path + ": " + std::strerror(errno) +
                "; going on without knowing whether another host runs");
            // A missing lock file should not keep the widgets off the desktop, so the claim counts
            // as taken.
            taken_ = true;
            return;
        }
        // Does not wait: a lock held elsewhere means another host. The kernel drops it when the
        // process ends, even by a crash, so a file left behind does not block the next start.
        taken_ = ::flock(lock_, LOCK_EX | LOCK_NB) == 0;
    }
    ~SessionClaim() {
        if (lock_ >= 0) {
            ::close(lock_);
        }
        g_object_unref(application_);
    }
    // A copy would close the descriptor and release the application a second time.
    SessionClaim(const SessionClaim&) = delete;
    SessionClaim& operator=(const SessionClaim&) = delete;

    bool taken() const { return taken_; }

private:
    GApplication* application_ = nullptr;
    int lock_ = -1;
    bool taken_ = false;
};

} // namespace

// Runs the host until `stop` is requested or the display closes. Returns 1 if GTK or the fonts
// cannot be had, and 0 after a normal end or when another host already runs.
int runDesktopHost(const DesktopOptions& options, const ServiceChoice& service,
                   const std::stop_token& stop) {
    if (!gtk_support::startGtk("tovrin-widgets-desktop", "the desktop host")) {
        return 1;
    }
    // Declared before the host, so the claim is released only after the windows are gone.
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
    // Compared by type name, which needs no header of the Wayland backend. Any other display is
    // treated as X11.
    const std::string_view display = G_OBJECT_TYPE_NAME(gdk_display_get_default());
    Surface surface = Surface::x11;
    if (display == "GdkWaylandDisplay") {
        surface = gtk_layer_is_supported() ? Surface::layerShell : Surface::plainWindow;
        if (surface == Surface::plainWindow) {
            say("this Wayland compositor offers no layer-shell protocol, so the widgets are "
                "ordinary windows that it places itself");
        }
    }
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    {
        // The inner scope ends the stop callback first and then the host, both before the loop is
        // released.
        DesktopHost host(options, service, std::move(*fonts), surface);
        host.start();
        // This runs on the thread that requests the stop, so it only queues an idle callback,
        // which GLib allows from any thread. Queuing also covers a stop that comes just before
        // g_main_loop_run: a direct quit would be forgotten when the loop starts, while the idle
        // callback waits for it.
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
