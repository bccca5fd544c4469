#pragma once

// The widgets on the desktop: what the placement file places, each in a window of its own, kept
// as the file changes, arranged on the monitors, and changed from their menus under the file's
// writer lock.

#include "colour_scheme.hpp"
#include "desktop_host.hpp"
#include "desktop_placements.hpp"
#include "desktop_surface.hpp"
#include "layout_image.hpp"
#include "live_widget.hpp"
#include "placement_follower.hpp"
#include "tovrin/ui/font_library.hpp"

#include <functional>
#include <gtk/gtk.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovrin::host {

class Desktop;

/// One placed widget: its live timeline and its window.
struct PlacedWidget {
    Desktop* desktop = nullptr;
    Placement placement;
    std::unique_ptr<LiveWidget> live;
    GtkWidget* window = nullptr;
    ui::Size size;
    /// The drawing at the scale and style it was made for, until the entry changes.
    std::optional<gtk_support::LayoutImage> image;
    bool imageDark = false;

    ~PlacedWidget() {
        live.reset();
        if (window != nullptr) {
            gtk_widget_destroy(window);
        }
    }
    void forgetImage() { image.reset(); }
};

class Desktop {
public:
    Desktop(const DesktopOptions& options, const ServiceChoice& service, ui::FontLibrary fonts,
            std::unique_ptr<DesktopSurface> surface);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    /// Shows what the placement file places, and follows the file, the monitors and the
    /// compositor from then on.
    void start();

    bool dark() const { return colourScheme_.dark(); }
    const ui::FontLibrary& fonts() const { return fonts_; }

    /// Opens a widget's link with the desktop's opener, saying on standard error when it fails.
    void open(const std::string& link);

    /// Changes the placement `id` in the file (and so on the desktop); `change` answers false to
    /// remove it. The host never waits for the file's lock: while another program changes the
    /// file, the change waits its turn on a timer, behind any other that waits.
    void edit(int id, const std::function<bool(Placement&)>& change);

    /// Draws every widget again; `forget` drops their drawings first (the style changed).
    void redrawAll(bool forget);

private:
    void editLater(int id, const std::function<bool(Placement&)>& change);
    void reload();
    void apply(const std::vector<Placement>& placements);
    std::unique_ptr<PlacedWidget> place(const Placement& placement);
    void arrangeAll();

    const DesktopOptions& options_;
    const ServiceChoice& service_;
    ui::FontLibrary fonts_;
    std::unique_ptr<DesktopSurface> surface_;
    std::map<int, std::unique_ptr<PlacedWidget>> widgets_;
    std::vector<int> order_; ///< the file's order, which stacks them
    std::optional<PlacementFollower> follower_;
    /// Changes that found the file locked by another writer, in the order they were asked for,
    /// and the timer that tries them again.
    std::vector<std::pair<int, std::function<bool(Placement&)>>> waitingEdits_;
    guint editRetry_ = 0;
    /// Last, so that what its changes redraw is there.
    gtk_support::DesktopColourScheme colourScheme_{[this] { redrawAll(true); }};
};

} // namespace tovrin::host
