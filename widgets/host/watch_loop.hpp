#pragma once

#include "hosted_widget.hpp"

#include <functional>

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

/// The system clock, woken by SIGUSR1 (reload) and SIGINT or SIGTERM (stop). Making one blocks
/// those signals in the calling thread, so make it before starting any other thread: threads
/// started later inherit the mask and the signals wait for `waitUntil`.
class SignalClock final : public WatchClock {
public:
    SignalClock();
    ~SignalClock() override;
    Instant now() override;
    Wake waitUntil(std::optional<Instant> deadline) override;
};

/// Keeps a widget's timeline as the host does: asks for one, hands it to `show`, and asks again at
/// or after its reload date, or at once when woken for a reload, until told to stop. Returns what
/// `show` last returned that was not 0 (a failure to show), else 0.
int watch(const std::function<HostedTimeline()>& ask,
          const std::function<int(const HostedTimeline&)>& show, WatchClock& clock);

} // namespace tovrin::host
