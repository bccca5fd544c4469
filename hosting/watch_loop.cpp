/*
 * Repeats a cycle of asking for a timeline, showing it and waiting for the next moment to ask. The
 * loop in `watch` waits through a WatchClock alone, and SignalClock turns SIGUSR1 and a stop
 * request into readable descriptors that one ppoll can wait on together with the deadline. A
 * failed show is remembered for the return value but does not end the cycle.
 */
#include "watch_loop.hpp"

#include <cerrno>
#include <ctime>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <system_error>
#include <unistd.h>

namespace tovrin::host {

namespace {
sigset_t reloadSignal() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGUSR1);
    return signals;
}
} // namespace

SignalClock::SignalClock(std::stop_token stop) : stop_(std::move(stop)) {
    const sigset_t signals = reloadSignal();
    // Blocking comes before the signalfd: an unblocked SIGUSR1 would take its usual action
    // instead, which by default ends the process.
    pthread_sigmask(SIG_BLOCK, &signals, &previousMask_);
    reloads_ = ::signalfd(-1, &signals, SFD_CLOEXEC);
    stopped_ = ::eventfd(0, EFD_CLOEXEC);
    if (reloads_ < 0 || stopped_ < 0) {
        // Kept before the closing below, which may change errno.
        const int error = errno;
        for (const int fd : {reloads_, stopped_}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        // A constructor that throws runs no destructor, so the mask is put back here.
        pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
        throw std::system_error(error, std::system_category(), "cannot watch SIGUSR1");
    }
    // Registered last, because a stop already requested runs the callback at once, and it writes
    // to `stopped_`.
    onStop_.emplace(stop_, [this] {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(stopped_, &one, sizeof one);
    });
}

SignalClock::~SignalClock() {
    // Destroying the callback first waits out one running on another thread, so it cannot write to
    // a closed descriptor.
    onStop_.reset();
    ::close(reloads_);
    ::close(stopped_);
    pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

Instant SignalClock::now() {
    return tovrin::now();
}

Wake SignalClock::waitUntil(std::optional<Instant> deadline) {
    while (true) {
        // A stop wins over a passed deadline and over a waiting reload.
        if (stop_.stop_requested()) {
            return Wake::stop;
        }
        timespec timeout{};
        if (deadline) {
            const double left = (*deadline - now()).count();
            if (left <= 0) {
                return Wake::deadline;
            }
            // 2.75 s left gives 2 s and 750000000 ns.
            timeout.tv_sec = static_cast<std::time_t>(left);
            timeout.tv_nsec = static_cast<long>((left - static_cast<double>(timeout.tv_sec)) * 1e9);
        }
        pollfd watched[] = {{reloads_, POLLIN, 0}, {stopped_, POLLIN, 0}};
        const int ready = ::ppoll(watched, 2, deadline ? &timeout : nullptr, nullptr);
        if (ready < 0 && errno != EINTR) {
            throw std::system_error(errno, std::system_category(), "cannot wait for SIGUSR1");
        }
        // Nothing ready, or interrupted: the time left and the stop are looked at again above.
        if (ready <= 0) {
            continue;
        }
        // Reading takes the signal off the descriptor; otherwise the next wait would end at once
        // too. When just the stop is ready, the loop goes round to its check at the top.
        signalfd_siginfo info{};
        if (watched[0].revents != 0 &&
            ::read(reloads_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
            return Wake::reload;
        }
    }
}

int watch(const std::function<std::optional<HostedTimeline>()>& ask,
          const std::function<int(const HostedTimeline&)>& show, WatchClock& clock,
          Seconds firstRetry) {
    widgets::RefreshSchedule schedule(firstRetry, [&clock] { return clock.now(); });
    int status = 0;
    while (true) {
        const std::optional<HostedTimeline> timeline = ask();
        if (!timeline) {
            return status;
        }
        if (const int shown = show(*timeline); shown != 0) {
            status = shown;
        }
        const std::optional<Instant> next =
            schedule.next(timeline->wantsRetry, timeline->reloadAfter);
        // Without `next`, just a reload or a stop leaves this loop.
        while (true) {
            const Wake wake = clock.waitUntil(next);
            if (wake == Wake::stop) {
                return status;
            }
            // A wait may end early; only the time asked for or the user's reload asks again.
            if (wake == Wake::reload || (next && clock.now() >= *next)) {
                break;
            }
        }
    }
}

Seconds firstRetry(const WidgetOptions& options) {
    return options.retryAfter.value_or(widgets::RefreshSchedule::defaultFirstRetry);
}

} // namespace tovrin::host
