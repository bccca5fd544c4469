#pragma once

#include "hosted_widget.hpp"
#include "tovrin/widgets/refresh_schedule.hpp"
#include "widget_options.hpp"

#include <csignal>
#include <functional>
#include <optional>
#include <stop_token>

namespace tovrin::host {

/// What ended a wait of the watch loop.
enum class Wake {
    deadline, ///< the time asked for came (or the clock says so)
    reload,   ///< the user asked for a new timeline now (SIGUSR1)
    stop,     ///< the user asked to stop (SIGINT, SIGTERM)
};

/// The watch loop's sense of time: what time it is and a wait until a moment, which may end early.
class WatchClock {
public:
    virtual ~WatchClock() = default;
    virtual Instant now() = 0;
    /// Waits until `deadline` (for ever without one) or until a signal asks otherwise.
    virtual Wake waitUntil(std::optional<Instant> deadline) = 0;
};

/// The system clock, woken by SIGUSR1 (reload) and by a stop request on `stop` (which
/// widgets::StopSignals makes of the stop signals). Making one blocks SIGUSR1 in the calling
/// thread, so make it before starting any other thread: threads started later inherit the mask and
/// the signal waits for `waitUntil`.
class SignalClock final : public WatchClock {
public:
    explicit SignalClock(std::stop_token stop);
    ~SignalClock() override;
    SignalClock(const SignalClock&) = delete;
    SignalClock& operator=(const SignalClock&) = delete;

    Instant now() override;
    Wake waitUntil(std::optional<Instant> deadline) override;

private:
    std::stop_token stop_;
    sigset_t previousMask_{};
    int reloads_ = -1; ///< a signalfd reading SIGUSR1
    int stopped_ = -1; ///< an eventfd written when stop is requested
    std::optional<std::stop_callback<std::function<void()>>> onStop_;
};

/// Keeps a widget's timeline as the host does: asks for one, hands it to `show`, and asks again
/// when widgets::RefreshSchedule says (at or after the reload date; sooner, backing off from
/// `firstRetry`, while the entry holds no fresh answer), or at once when woken for a reload, until
/// told to stop, or until `ask` answers nothing (it was stopped while it waited). Returns what
/// `show` last returned that was not 0 (a failure to show), else 0.
int watch(const std::function<std::optional<HostedTimeline>()>& ask,
          const std::function<int(const HostedTimeline&)>& show, WatchClock& clock,
          Seconds firstRetry = widgets::RefreshSchedule::defaultFirstRetry);

/// The first retry's delay that `--retry-after SECONDS` sets (15 s without it).
Seconds firstRetry(const WidgetOptions& options);

} // namespace tovrin::host
