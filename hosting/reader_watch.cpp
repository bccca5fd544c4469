#include "reader_watch.hpp"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>

namespace tovrin::host {

ReaderWatch::ReaderWatch(int output, std::function<void()> gone)
    : output_(output), gone_(std::move(gone)) {
    const pid_t parent = ::getppid();
    // Process 1 (or 0, a parent outside our PID namespace) is no program that started us.
    if (parent > 1) {
        parent_ = static_cast<int>(::syscall(SYS_pidfd_open, parent, 0));
        // The parent may have ended before it could be watched: we have another parent by now.
        parentGoneAlready_ = parent_ >= 0 && ::getppid() != parent;
    }
    wake_ = ::eventfd(0, EFD_CLOEXEC);
    if (wake_ < 0) {
        const int error = errno;
        if (parent_ >= 0) {
            ::close(parent_);
        }
        throw std::system_error(error, std::system_category(), "cannot watch the output's reader");
    }
    thread_ = std::jthread([this] { watch(); });
}

ReaderWatch::~ReaderWatch() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
    thread_.join();
    ::close(wake_);
    if (parent_ >= 0) {
        ::close(parent_);
    }
}

void ReaderWatch::watch() {
    if (parentGoneAlready_) {
        gone_();
        return;
    }
    // No events asked of the output: poll reports an error (the pipe's reader closed it) or a
    // hang-up whatever is asked. A negative descriptor is skipped.
    pollfd watched[] = {{output_, 0, 0}, {parent_, POLLIN, 0}, {wake_, POLLIN, 0}};
    while (true) {
        if (::poll(watched, 3, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return; // nothing left to watch with
        }
        if (watched[2].revents != 0) {
            return;
        }
        if ((watched[0].revents & (POLLERR | POLLHUP)) != 0 || watched[1].revents != 0) {
            gone_();
            return;
        }
        if (watched[0].revents != 0) {
            watched[0].fd = -1; // POLLNVAL: no output to watch; the parent still is
        }
    }
}

} // namespace tovrin::host
