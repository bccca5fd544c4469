/*
 * Writes a line to standard error once a wait outlasts its patience, from a thread that sleeps on
 * a condition variable until the time is up or dismiss() sets done_ under the shared mutex.
 */
#include "tovrin/app/waiting_notice.hpp"

#include "tovrin/app/terminal.hpp"
#include "tovrin/display_text.hpp"

#include <iostream>
#include <unistd.h>

namespace tovrin::app {

std::optional<std::chrono::milliseconds> waitingPatience() {
    if (!isTerminal(STDERR_FILENO)) {
        return std::nullopt;
    }
    return std::chrono::milliseconds(700);
}

WaitingNotice::WaitingNotice(std::string_view program, std::string_view what,
                             std::optional<std::chrono::milliseconds> patience) {
    if (!patience) {
        return;
    }
    std::string note = std::string(program) + ": waiting for " + displayText(what) + " …\n";
    // The thread owns its copy of the text, since the views given to the constructor may end
    // before the patience does.
    timer_ = std::thread([this, note = std::move(note), patience = *patience] {
        std::unique_lock lock(mutex_);
        if (!dismissed_.wait_for(lock, patience, [this] { return done_; })) {
            // Said under the lock, so that a dismissal never lets it through afterwards.
            std::cerr << note << std::flush;
        }
    });
}

WaitingNotice::~WaitingNotice() {
    dismiss();
    // Without a patience no thread was started, and joining one that is not joinable throws.
    if (timer_.joinable()) {
        timer_.join();
    }
}

void WaitingNotice::dismiss() {
    {
        const std::lock_guard lock(mutex_);
        done_ = true;
    }
    dismissed_.notify_all();
}

} // namespace tovrin::app
