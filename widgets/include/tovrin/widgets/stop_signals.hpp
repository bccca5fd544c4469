#pragma once

#include <atomic>
#include <csignal>
#include <stop_token>
#include <thread>

#pragma GCC visibility push(default)

namespace tovrin::widgets {

/// Turns SIGINT, SIGTERM and SIGHUP into a stop request, so that a program ends what it is doing
/// (a request cancelled through its stop token, a wait cut short, a terminal given back) instead of
/// dying in the middle of it. While one lives, the first of these signals requests stop on
/// `token()` instead of ending the process; a second one ends it as the signal would have, so that
/// work that cannot be cancelled never keeps it alive against the user's wish.
///
/// It blocks the signals in the thread that makes it and reads them on a thread of its own, so
/// make it before the program starts any other thread: threads started later inherit the blocked
/// signals. Destroying it ends its thread and unblocks the signals.
class StopSignals {
public:
    /// Ctrl-C, kill's default, and the hang-up of the terminal or session the program runs in.
    static constexpr int handled[] = {SIGINT, SIGTERM, SIGHUP};

    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    std::stop_token token() const { return source_.get_token(); }
    /// The signal that asked to stop (one of `handled`), or 0 while none has.
    int received() const { return received_.load(); }
    /// The exit status of a program that a signal stopped: 128 plus the signal's number, as
    /// shells report it.
    int exitStatus() const { return 128 + received(); }

private:
    void readSignals();

    std::stop_source source_;
    std::atomic<int> received_{0};
    sigset_t previousMask_{};
    int signals_ = -1; ///< a signalfd reading the `handled` signals
    int wake_ = -1;    ///< an eventfd that ends the thread
    std::jthread reader_;
};

} // namespace tovrin::widgets

#pragma GCC visibility pop
