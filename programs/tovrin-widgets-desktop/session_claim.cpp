/*
 * Finds out whether this process is the only desktop host: it registers an application id on the
 * session bus, or else locks a file named after that id, and gives up either when destroyed.
 */
#include "session_claim.hpp"

#include "desktop_identity.hpp"
#include "host_message.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace tovrin::host {

SessionClaim::SessionClaim() {
    const std::string id = desktopApplicationId();
    application_ = g_application_new(id.c_str(), G_APPLICATION_DEFAULT_FLAGS);
    const bool registered = g_application_register(application_, nullptr, nullptr);
    // Registering can also succeed without a bus, so the connection is checked too.
    if (registered && g_application_get_dbus_connection(application_) != nullptr) {
        // Remote means that another process already owns the id.
        taken_ = !g_application_get_is_remote(application_);
        return;
    }
    // No bus: every instance would think itself the only one.
    const std::string path = std::string(g_get_user_runtime_dir()) + "/" + id + ".lock";
    // Closed on exec, as a child that inherited the descriptor would keep the lock after the host
    // ended.
    lock_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_ < 0) {
        say("cannot open " + path + ": " + std::strerror(errno) +
            "; going on without knowing whether another host runs");
        taken_ = true;
        return;
    }
    // Does not wait: a lock held elsewhere fails at once and leaves the claim untaken.
    taken_ = ::flock(lock_, LOCK_EX | LOCK_NB) == 0;
}

SessionClaim::~SessionClaim() {
    // Closing the descriptor frees the lock; the file itself stays for the next host. It is -1
    // when the bus decided.
    if (lock_ >= 0) {
        ::close(lock_);
    }
    g_object_unref(application_);
}

} // namespace tovrin::host
