#pragma once

#include <atomic>
#include <csignal>
#include <stop_token>
#include <thread>

#pragma GCC visibility push(default)

namespace tovrin::widgets {

/// Turns SIGINT and SIGTERM into a stop request, so that a program ends what it is doing (a
/// request cancelled through its stop token, a wait cut short) instead of dying in the middle of
/// it. While one lives, the first of the two signals requests stop on `token()` instead of ending
/// the process; a second one ends it as the signal would have, so that work that cannot be
/// cancelled never keeps it alive against the user's wish.
///
/// It blocks the two signals in the thread that makes it and reads them on a thread of its own,
/// so make it before the program starts any other thread: threads started later inherit the
/// blocked signals. Destroying it ends its thread and unblocks the signals.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    std::stop_token token() const { return source_.get_token(); }
    /// The signal that asked to stop (SIGINT or SIGTERM), or 0 while none has.
    int received() const { return received_.load(); }
    /// The exit status of a program that a signal stopped: 128 plus the signal's number, as
    /// shells report it.
    int exitStatus() const { return 128 + received(); }

private:
    void readSignals();

    std::stop_source source_;
    std::atomic<int> received_{0};
    sigset_t previousMask_{};
    int signals_ = -1; ///< a signalfd reading SIGINT and SIGTERM
    int wake_ = -1;    ///< an eventfd that ends the thread
    std::jthread reader_;
};

} // namespace tovrin::widgets

#pragma GCC visibility pop
