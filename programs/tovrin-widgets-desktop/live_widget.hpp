#pragma once

#include "desktop_placements.hpp"
#include "hosted_widget.hpp"
#include "tovrin/widgets/refresh_schedule.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace tovrin::host {

/// A placed widget kept live on the desktop host's main loop: its provider's placeholder at once,
/// then its timelines, each asked for on a thread of its own and handed back to the main loop,
/// and asked again when widgets::RefreshSchedule says, through one GLib timeout. Between requests
/// nothing runs. Made, used and destroyed on the thread of the main loop.
class LiveWidget {
public:
    /// `changed` runs on the main loop whenever `shown()` changes.
    LiveWidget(HostedWidget widget, std::function<void()> changed);
    ~LiveWidget();
    LiveWidget(const LiveWidget&) = delete;
    LiveWidget& operator=(const LiveWidget&) = delete;

    /// The timeline shown now: the placeholder until the first answer.
    const HostedTimeline& shown() const { return shown_; }
    const HostedWidget& widget() const { return widget_; }
    /// Asks for a new timeline now, unless a request is running.
    void refreshNow();

private:
    void startRequest();
    void arrived(std::optional<HostedTimeline> timeline);
    void cancelTimer();

    HostedWidget widget_;
    std::function<void()> changed_;
    widgets::RefreshSchedule schedule_;
    HostedTimeline shown_;
    bool requesting_ = false;
    unsigned timer_ = 0; ///< the GLib source of the next reload, 0 while none waits
    /// Alive while the widget is; a request's answer for a widget that is gone is dropped.
    std::shared_ptr<LiveWidget*> self_ = std::make_shared<LiveWidget*>(this);
    std::jthread request_;
};

} // namespace tovrin::host
