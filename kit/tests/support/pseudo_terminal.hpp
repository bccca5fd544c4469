#pragma once

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <pty.h>
#include <stdexcept>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tovrin::testing {

/// A pseudo-terminal of 100 columns and 40 rows whose terminal end a child program writes to.
class PseudoTerminal {
public:
    PseudoTerminal() {
        winsize size{};
        size.ws_col = 100;
        size.ws_row = 40;
        if (::openpty(&controller_, &terminal_, nullptr, nullptr, &size) != 0) {
            throw std::runtime_error("openpty() failed");
        }
        ::fcntl(controller_, F_SETFD, FD_CLOEXEC);
        ::fcntl(terminal_, F_SETFD, FD_CLOEXEC);
    }
    ~PseudoTerminal() {
        ::close(controller_);
        if (terminal_ >= 0) {
            ::close(terminal_);
        }
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int terminal() const { return terminal_; }
    /// Once a child holds the terminal end: from now on the output ends when the child's does.
    void handOver() {
        ::close(terminal_);
        terminal_ = -1;
    }

    /// Everything written so far, reading on until `done` holds for it (or the writers are gone).
    const std::string& readUntil(const std::function<bool(const std::string&)>& done) {
        while (!done(written_)) {
            char buffer[4096];
            const auto read = ::read(controller_, buffer, sizeof buffer);
            if (read < 0 && errno == EINTR) {
                continue;
            }
            if (read <= 0) {
                break; // EIO: every terminal end is closed
            }
            written_.append(buffer, static_cast<std::size_t>(read));
        }
        return written_;
    }
    const std::string& readToEnd() {
        return readUntil([](const std::string&) { return false; });
    }

private:
    int controller_ = -1;
    int terminal_ = -1;
    std::string written_;
};

} // namespace tovrin::testing
