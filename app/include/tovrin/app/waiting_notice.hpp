#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace tovrin::app {

/// How long a program waits for the network before it says so: a moment when standard error is
/// a terminal, and never when it is a pipe or a file (a script reads no such notes).
std::optional<std::chrono::milliseconds> waitingPatience();

/// Says "PROGRAM: waiting for WHAT …" on standard error once `patience` has passed, unless it was
/// dismissed (or destroyed) first; says nothing without a patience. Once dismiss() returns,
/// nothing more is said.
class WaitingNotice {
public:
    WaitingNotice(std::string_view program, std::string_view what,
                  std::optional<std::chrono::milliseconds> patience = waitingPatience());
    ~WaitingNotice();
    WaitingNotice(const WaitingNotice&) = delete;
    WaitingNotice& operator=(const WaitingNotice&) = delete;

    void dismiss();

private:
    std::mutex mutex_;
    std::condition_variable dismissed_;
    bool done_ = false;
    std::thread timer_;
};

} // namespace tovrin::app
