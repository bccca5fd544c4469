#pragma once

#include <pty.h>
#include <stdexcept>
#include <unistd.h>

namespace tovrin::app::testing {

/// The two kinds of place output goes to: the terminal end of a pseudo-terminal of `columns` ×
/// 24 and the writing end of a pipe, closed with the scope.
class OutputEnds {
public:
    explicit OutputEnds(unsigned short columns = 80) {
        winsize size{};
        size.ws_col = columns;
        size.ws_row = 24;
        if (::openpty(&controller_, &terminal_, nullptr, nullptr, &size) != 0 ||
            ::pipe(pipe_) != 0) {
            throw std::runtime_error("cannot open a pseudo-terminal and a pipe");
        }
    }
    ~OutputEnds() {
        for (const int descriptor : {controller_, terminal_, pipe_[0], pipe_[1]}) {
            if (descriptor >= 0) {
                ::close(descriptor);
            }
        }
    }
    OutputEnds(const OutputEnds&) = delete;
    OutputEnds& operator=(const OutputEnds&) = delete;

    int terminal() const { return terminal_; }
    int pipe() const { return pipe_[1]; }
    int of(bool toTerminal) const { return toTerminal ? terminal() : pipe(); }

private:
    int controller_ = -1;
    int terminal_ = -1;
    int pipe_[2] = {-1, -1};
};

} // namespace tovrin::app::testing
