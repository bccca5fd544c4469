#pragma once

#include <gio/gio.h>

namespace tovrin::host {

/// One desktop host per session: the application's name on the session bus, or, without a bus, a
/// lock in the runtime folder. Held while it lives.
class SessionClaim {
public:
    SessionClaim();
    ~SessionClaim();
    SessionClaim(const SessionClaim&) = delete;
    SessionClaim& operator=(const SessionClaim&) = delete;

    /// Whether this host is the session's; false when another already runs.
    bool taken() const { return taken_; }

private:
    GApplication* application_ = nullptr;
    int lock_ = -1;
    bool taken_ = false;
};

} // namespace tovrin::host
