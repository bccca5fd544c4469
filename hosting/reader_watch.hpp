#pragma once

#include <functional>
#include <thread>

namespace tovrin::host {

/// Tells once when nobody reads what the program writes any more: the reader of `output` closed
/// its end (a pipe's reader gone, a terminal hung up) or the process that started the program
/// ended. A status-bar module ends with its bar this way, also when the bar leaves the pipe open
/// (another of its children holds it) and sends no signal, and also between two lines, when
/// there is nothing to write that could fail.
///
/// It watches on a thread of its own and calls `gone` there, at most once. Make it after the
/// program has blocked the signals it reads elsewhere (widgets::StopSignals, SignalClock), so that
/// its thread inherits the mask. Destroying it ends the thread.
class ReaderWatch {
public:
    ReaderWatch(int output, std::function<void()> gone);
    ~ReaderWatch();
    ReaderWatch(const ReaderWatch&) = delete;
    ReaderWatch& operator=(const ReaderWatch&) = delete;

private:
    void watch();

    int output_;
    std::function<void()> gone_;
    int parent_ = -1; ///< a pidfd of the parent process; -1 when it cannot be watched
    bool parentGoneAlready_ = false;
    int wake_ = -1; ///< an eventfd that ends the thread
    std::jthread thread_;
};

} // namespace tovrin::host
