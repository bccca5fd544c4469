#pragma once

#include <filesystem>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tovrin::testing {

/// Blocks until `name` is written whole (created, or renamed into place) in `folder`, or the
/// process `writer` (when given) ends first: true when the file came.
inline bool awaitFile(const std::filesystem::path& folder, const std::string& name,
                      std::optional<pid_t> writer = std::nullopt) {
    const int changes = ::inotify_init1(IN_CLOEXEC);
    const int ended = writer ? static_cast<int>(::syscall(SYS_pidfd_open, *writer, 0)) : -1;
    ::inotify_add_watch(changes, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
    bool arrived = std::filesystem::exists(folder / name);
    while (!arrived) {
        // poll skips the pidfd when there is none (-1).
        pollfd watched[] = {{changes, POLLIN, 0}, {ended, POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0) {
            continue; // EINTR
        }
        if (watched[1].revents != 0) {
            break;
        }
        alignas(inotify_event) char buffer[4096];
        const auto count = ::read(changes, buffer, sizeof buffer);
        for (ssize_t at = 0; at < count;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            arrived = arrived || (event->len > 0 && name == event->name);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    if (ended >= 0) {
        ::close(ended);
    }
    ::close(changes);
    return arrived;
}

} // namespace tovrin::testing
