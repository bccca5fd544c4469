#pragma once

// How `tovrin sign-in` waits for the sign-in page to hand its ticket back: through the link
// handler (`tovrin-widgets open tovrinmc://sign-in?ticket=…`, over the hand-over socket), or pasted
// on standard input by a person, until a stop signal or the time to wait runs out.

#include "stop_signals.hpp"
#include "tovrin/app/sign_in_handover.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <variant>

namespace tovrin::tool {

/// The ticket came back: from the handler, which waits for the outcome, or pasted.
struct ReturnedTicket {
    std::string ticket;
    std::optional<app::HandedTicket> handler;
};
/// A signal ended the wait.
struct WaitStopped {
    int signal = 0;
};
/// No ticket came within the time to wait.
struct WaitTimedOut {};

using SignInReturn = std::variant<ReturnedTicket, WaitStopped, WaitTimedOut>;

/// What the sign-in waits on beside the hand-over socket.
struct SignInWait {
    app::SignInListener& listener;
    const StopSignalReader& signals;
    /// The browser's opener, still running: its failure is told (with `page`) as it happens.
    std::optional<pid_t> opener;
    std::string page;
    std::chrono::milliseconds patience;
};

/// Waits for the ticket. Lines on standard input are read while it stays open: a
/// tovrinmc://sign-in link or a ticket alone ends the wait; anything else is told and skipped, as
/// are connections to the socket that bring no ticket.
SignInReturn awaitTicket(const SignInWait& wait);

} // namespace tovrin::tool
