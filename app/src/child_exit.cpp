/*
 * Waits for a child process to end and returns its raw wait status, starting the wait again
 * whenever a signal handler interrupts it.
 */
#include "tovrin/app/child_exit.hpp"

#include <cerrno>
#include <cstring>
#include <sys/wait.h>

namespace tovrin::app {

std::expected<int, std::string> awaitExit(pid_t child, std::string_view name) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return std::unexpected("lost track of " + std::string(name) + ": " +
                                   std::strerror(errno));
        }
    }
    return status;
}

} // namespace tovrin::app
