#include "live_widget.hpp"

#include "main_loop.hpp"

#include <algorithm>
#include <cmath>
#include <glib.h>

namespace tovrin::host {

LiveWidget::LiveWidget(HostedWidget widget, std::function<void()> changed)
    : widget_(std::move(widget)), changed_(std::move(changed)), shown_(widget_.placeholder()) {
    startRequest();
}

LiveWidget::~LiveWidget() {
    cancelTimer();
    // The request is cancelled and joined here; an answer it already handed on finds no widget.
    self_.reset();
    request_ = {};
}

void LiveWidget::cancelTimer() {
    if (timer_ != 0) {
        g_source_remove(timer_);
        timer_ = 0;
    }
}

void LiveWidget::refreshNow() {
    if (requesting_) {
        return;
    }
    cancelTimer();
    startRequest();
}

void LiveWidget::startRequest() {
    requesting_ = true;
    // The last request has handed on its answer; joining it waits at most for its thread's end.
    request_ = std::jthread([this, widget = std::weak_ptr(self_)](std::stop_token stop) {
        std::optional<HostedTimeline> timeline;
        try {
            timeline = widget_.timeline(stop, std::nullopt);
        } catch (const std::exception& failure) {
            g_printerr("tovrin-widgets-desktop: %s\n", failure.what());
        }
        if (stop.stop_requested()) {
            return;
        }
        gtk_support::onMainLoop([widget, timeline = std::move(timeline)]() mutable {
            if (const auto live = widget.lock()) {
                (*live)->arrived(std::move(timeline));
            }
        });
    });
}

void LiveWidget::arrived(std::optional<HostedTimeline> timeline) {
    requesting_ = false;
    // A provider that failed outright is asked again as one that had no fresh answer.
    const bool retry = !timeline || timeline->wantsRetry;
    const std::optional<Instant> reloadAfter =
        timeline ? timeline->reloadAfter : std::optional(now());
    if (timeline) {
        shown_ = std::move(*timeline);
        changed_();
    }
    const std::optional<Instant> next = schedule_.next(retry, reloadAfter);
    if (!next) {
        return;
    }
    const double wait = std::max(0.0, (*next - now()).count());
    const auto milliseconds = static_cast<guint>(std::min(std::ceil(wait * 1000), 2.0e9));
    timer_ = g_timeout_add_full(
        G_PRIORITY_DEFAULT, milliseconds,
        [](gpointer data) -> gboolean {
            auto* live = static_cast<LiveWidget*>(data);
            live->timer_ = 0;
            live->startRequest();
            return G_SOURCE_REMOVE;
        },
        this, nullptr);
}

} // namespace tovrin::host
