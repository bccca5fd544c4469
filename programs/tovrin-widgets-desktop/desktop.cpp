/*
 * Keeps the widget windows on the desktop in step with the placement file. Both a change of the
 * file and an edit made through a widget end in apply(), which compares the list with the windows
 * there are, keeps, makes or drops windows, and has arrangeAll() position them. An edit goes to
 * the file first, under the writer lock, and reaches the windows only after it was written; while
 * another program holds the lock, edits wait in a queue that a timer retries.
 */
#include "desktop.hpp"

#include "host_message.hpp"
#include "tovrin/app/readable.hpp"
#include "tovrin/app/url_opener.hpp"
#include "tovrin/app/writer_lock.hpp"
#include "tovrin/widgets/widget_content.hpp"
#include "widget_kinds.hpp"
#include "widget_window.hpp"

#include <algorithm>

namespace tovrin::host {

namespace {

/// Milliseconds between tries of a change while another program holds the placement file's lock.
constexpr guint editRetryInterval = 100;

} // namespace

// Only stores its parts; no window appears until start() is called.
Desktop::Desktop(const DesktopOptions& options, const ServiceChoice& service, ui::FontLibrary fonts,
                 std::unique_ptr<DesktopSurface> surface)
    : options_(options), service_(service), fonts_(std::move(fonts)), surface_(std::move(surface)) {
}

// The retry timer and the follower both call back into this object, so they go before the widgets:
// no edit or reload can then touch the map while it is being cleared. Edits still waiting are
// dropped.
Desktop::~Desktop() {
    if (editRetry_ != 0) {
        g_source_remove(editRetry_);
    }
    follower_.reset();
    widgets_.clear();
}

// Needs an open display. The follower is set up before the first reload(), so a change made to the
// file in between is not missed.
void Desktop::start() {
    follower_.emplace(options_.placements, [this] { reload(); });
    GdkDisplay* display = gdk_display_get_default();
    // A swapped connection passes this as the first argument, which is why the handlers take just
    // a Desktop pointer.
    for (const char* signal : {"monitor-added", "monitor-removed"}) {
        g_signal_connect_swapped(
            display, signal, G_CALLBACK(+[](Desktop* desktop) { desktop->arrangeAll(); }), this);
    }
    g_signal_connect_swapped(gdk_screen_get_default(), "composited-changed",
                             G_CALLBACK(+[](Desktop* desktop) { desktop->redrawAll(false); }),
                             this);
    reload();
}

void Desktop::open(const std::string& link) {
    const auto child = app::startOpener(link, HostedWidget::tapLinkSchemes);
    if (!child) {
        say(child.error());
        return;
    }
    const std::string scheme = link.substr(0, link.find("://"));
    // The opener ends after this function has returned, so the scheme lives on the heap. The
    // handler runs once and frees it through its unique_ptr, hence no destroy function is given.
    g_child_watch_add_full(
        G_PRIORITY_DEFAULT, *child,
        [](GPid, gint status, gpointer data) {
            const std::unique_ptr<std::string> linkScheme(static_cast<std::string*>(data));
            if (const auto outcome = app::openerOutcome(status, *linkScheme); !outcome) {
                say(outcome.error());
            }
        },
        new std::string(scheme), nullptr);
}

// Changes one placement in a fresh copy of the file, so that what other programs wrote since the
// last reload is kept. When change returns false, the placement is removed. An error is reported
// and the edit is given up; only a busy lock makes it wait.
void Desktop::edit(int id, const std::function<bool(Placement&)>& change) {
    // With edits already waiting, a new one joins the end of the queue even if the lock is free by
    // now; otherwise it would overtake older ones.
    if (!waitingEdits_.empty()) {
        editLater(id, change);
        return;
    }
    // Held until this function returns, so no other holder of the lock can write between the read
    // and the write below. An empty result without an error means that another program has it.
    const auto lock = app::WriterLock::tryTake(options_.placements);
    if (!lock) {
        say(lock.error());
        return;
    }
    if (!*lock) {
        editLater(id, change);
        return;
    }
    auto placements = readPlacements(options_.placements);
    if (!placements) {
        say(placements.error());
        return;
    }
    const auto placement = std::ranges::find(*placements, id, &Placement::id);
    if (placement == placements->end()) {
        return; // taken off meanwhile
    }
    if (!change(*placement)) {
        placements->erase(placement);
    }
    if (const auto written = writePlacements(options_.placements, *placements); !written) {
        say(written.error());
        return;
    }
    apply(*placements);
}

// With forget, the widgets also drop their images first. The call to GTK only queues the drawing,
// which happens later from the main loop.
void Desktop::redrawAll(bool forget) {
    for (auto& [id, widget] : widgets_) {
        if (forget) {
            widget->forgetImage();
        }
        gtk_widget_queue_draw(widget->window);
    }
}

// Copies the change, which has to outlive the caller's. One timer serves the whole queue.
void Desktop::editLater(int id, const std::function<bool(Placement&)>& change) {
    waitingEdits_.emplace_back(id, change);
    if (editRetry_ != 0) {
        return;
    }
    editRetry_ = g_timeout_add(
        editRetryInterval,
        [](gpointer data) -> gboolean {
            auto& desktop = *static_cast<Desktop*>(data);
            // Cleared first, because this source ends with the return below and an edit that has
            // to wait again must be able to start a new timer.
            desktop.editRetry_ = 0;
            // The queue is emptied before the replay, or edit() would see waiting entries and put
            // each change straight back. With A, B and C waiting and the lock still taken, A
            // queues itself again and starts a timer, then B and C line up behind it in their old
            // order.
            for (const auto& [waitingId, waitingChange] :
                 std::exchange(desktop.waitingEdits_, {})) {
                desktop.edit(waitingId, waitingChange);
            }
            return G_SOURCE_REMOVE;
        },
        this);
}

void Desktop::reload() {
    auto placements = readPlacements(options_.placements);
    if (!placements) {
        // An edit in progress, or a mistake: what is shown stays until the file reads again.
        say(placements.error() + " (the widgets stay as they were until it is mended)");
        return;
    }
    apply(*placements);
}

void Desktop::apply(const std::vector<Placement>& placements) {
    std::map<int, std::unique_ptr<PlacedWidget>> kept;
    for (const Placement& placement : placements) {
        const auto existing = widgets_.find(placement.id);
        // Kind, family and name decide a widget's content and size, so a change in one of them
        // needs a new window. If only the position differs, the window and its loaded data live
        // on.
        if (existing != widgets_.end() && existing->second->placement.kind == placement.kind &&
            existing->second->placement.family == placement.family &&
            existing->second->placement.name == placement.name) {
            existing->second->placement = placement;
            kept.emplace(placement.id, std::move(existing->second));
            continue;
        }
        // A widget that cannot be made is left out and the others go on; having no window, it is
        // tried again at the next apply().
        if (auto made = place(placement)) {
            kept.emplace(placement.id, std::move(made));
        }
    }
    // Whatever was not kept leaves the desktop here.
    widgets_ = std::move(kept);
    // Keeps the file's order, which the map, sorted by id, does not. If the file lists 7, 3, 5 and
    // 3 could not be made, this holds 7, 5. Only ids with a window enter, so the at() calls in
    // arrangeAll() find them.
    order_.clear();
    for (const Placement& placement : placements) {
        if (widgets_.contains(placement.id)) {
            order_.push_back(placement.id);
        }
    }
    arrangeAll();
}

std::unique_ptr<PlacedWidget> Desktop::place(const Placement& placement) {
    std::optional<std::string> name;
    // A kind without configuration gets no name at all; the others use the placement's own name,
    // or else the default player.
    if (kindConfiguration(placement.kind)) {
        name = placement.name ? placement.name : options_.defaultPlayer;
    }
    auto hosted = HostedWidget::make(placement.kind, name, service_, options_.gameLink);
    if (!hosted) {
        say("widget " + std::to_string(placement.id) + ": " + hosted.error());
        return nullptr;
    }
    auto placed = std::make_unique<PlacedWidget>();
    placed->desktop = this;
    placed->placement = placement;
    // Measured on the placeholder, so the window has its size before any figures arrive.
    placed->size =
        widgets::layoutContent(HostedWidget::content(hosted->placeholder().entry, placement.family),
                               placement.family, ui::Environment{}, fonts_)
            .canvas;
    makeWidgetWindow(*placed, *surface_);
    PlacedWidget* raw = placed.get();
    // The raw pointer stays good because the widget is on the heap and only its unique_ptr moves
    // into the map. The window must exist before this, as the callback redraws it and sets its
    // tooltip.
    placed->live = std::make_unique<LiveWidget>(std::move(*hosted), [raw] {
        raw->forgetImage();
        const auto cached = HostedWidget::cachedOrigin(raw->live->shown().entry);
        const std::string tip = cached && cached->cachedAt
                                    ? "Figures of " + app::localDateTime(*cached->cachedAt) +
                                          " from the cache: the service does not answer"
                                    : "";
        // A null text removes the tooltip once fresh figures replace the cached ones.
        gtk_widget_set_tooltip_text(raw->window, tip.empty() ? nullptr : tip.c_str());
        gtk_widget_queue_draw(raw->window);
    });
    gtk_widget_show(placed->window);
    return placed;
}

void Desktop::arrangeAll() {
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
    // Placements, sizes and frames share the index of order_, as monitors and geometries share
    // GDK's monitor number. arrange() is given monitor sizes without their origins, so the
    // geometry goes along to place().
    std::vector<Placement> placements;
    std::vector<ui::Size> sizes;
    for (const int id : order_) {
        placements.push_back(widgets_.at(id)->placement);
        sizes.push_back(widgets_.at(id)->size);
    }
    const auto frames = arrange(placements, sizes, monitors);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        PlacedWidget& placed = *widgets_.at(order_[i]);
        // With no monitor connected, frames[i].monitor must not be used as an index, so the
        // surface gets a null monitor and an empty rectangle.
        const bool onMonitor = !geometries.empty();
        surface_->place(GTK_WINDOW(placed.window), frames[i].frame, placed.placement.at,
                        onMonitor ? gdk_display_get_monitor(display, frames[i].monitor) : nullptr,
                        onMonitor ? geometries[frames[i].monitor] : GdkRectangle{});
    }
}

} // namespace tovrin::host
