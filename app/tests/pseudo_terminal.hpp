#pragma once

#include <pty.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tovrin::app {

/// A pseudo-terminal of a given width, for as long as the value lives: `terminal()` is the end a
/// program writes to.
class PseudoTerminal {
public:
    explicit PseudoTerminal(unsigned short columns) {
        winsize size{};
        size.ws_col = columns;
        size.ws_row = 20;
        if (::openpty(&controller_, &terminal_, nullptr, nullptr, &size) != 0) {
            throw std::runtime_error("no pseudo-terminal can be opened");
        }
    }
    ~PseudoTerminal() {
        ::close(terminal_);
        ::close(controller_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int terminal() const { return terminal_; }

private:
    int controller_ = -1;
    int terminal_ = -1;
};

} // namespace tovrin::app
