/*
 * Shows a widget's timeline and refreshes it until a signal ends the loop. The loop asks, shows,
 * then sleeps in its clock, which collects blocked signals synchronously, so they take effect
 * during a wait and not in the middle of a draw.
 */
#include "watch_loop.hpp"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <pthread.h>

namespace tovrin::host {

namespace {
sigset_t watchedSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGUSR1);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}
} // namespace

SignalClock::SignalClock() {
    const sigset_t signals = watchedSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

SignalClock::~SignalClock() {
    const sigset_t signals = watchedSignals();
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

Instant SignalClock::now() {
    return tovrin::now();
}

Wake SignalClock::waitUntil(std::optional<Instant> deadline) {
    const sigset_t signals = watchedSignals();
    while (true) {
        int received = 0;
        if (!deadline) {
            if (sigwait(&signals, &received) != 0) {
                continue;
            }
        } else {
            // Computed afresh on each pass, so a wait cut short resumes with only the time that
            // remains.
            const double left = (*deadline - now()).count();
            if (left <= 0) {
                return Wake::deadline;
            }
            timespec timeout{};
            // The cast drops the fraction, which becomes nanoseconds: 2.25 seconds left gives
            // tv_sec 2 and tv_nsec 250000000.
            timeout.tv_sec = static_cast<std::time_t>(left);
            timeout.tv_nsec = static_cast<long>((left - static_cast<double>(timeout.tv_sec)) * 1e9);
            received = sigtimedwait(&signals, nullptr, &timeout);
            if (received < 0) {
                // EAGAIN: the time ran out (checked again above); EINTR: another signal.
                continue;
            }
        }
        // Only the three watched signals arrive here, so anything but SIGUSR1 is SIGINT or
        // SIGTERM.
        return received == SIGUSR1 ? Wake::reload : Wake::stop;
    }
}

int watch(const std::function<HostedTimeline()>& ask,
          const std::function<int(const HostedTimeline&)>& show, WatchClock& clock) {
    int status = 0;
    while (true) {
        const HostedTimeline timeline = ask();
        // A failed show does not end the loop, and a later success does not clear its status.
        if (const int shown = show(timeline); shown != 0) {
            status = shown;
        }
        while (true) {
            // Without a reload date, only a signal ends this wait.
            const Wake wake = clock.waitUntil(timeline.reloadAfter);
            if (wake == Wake::stop) {
                return status;
            }
            // A wait may end early; only the reload date or the user's reload asks again.
            if (wake == Wake::reload ||
                (timeline.reloadAfter && clock.now() >= *timeline.reloadAfter)) {
                break;
            }
        }
    }
}

} // namespace tovrin::host
