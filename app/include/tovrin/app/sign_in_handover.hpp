#pragma once

// How a sign-in that `tovrin sign-in` began in the browser comes back to it. The sign-in page ends
// on a tovrinmc://sign-in?ticket=… link, which the desktop hands to `tovrin-widgets open`; that
// program hands the ticket to the waiting `tovrin sign-in` over a Unix socket that only the user
// can reach, and shows what it answers.
//
// One sign-in waits at a time. $XDG_RUNTIME_DIR/tovrin/ (0700, the user's) holds sign-in.lock,
// which the waiting sign-in keeps locked, and sign-in.socket (0600), where it listens; a second
// sign-in finds the lock taken and refuses to start, and a socket left by one that was killed is
// replaced by the next. Each end checks that the other is the same user (SO_PEERCRED). On a
// connection the handler writes the ticket and a line feed; the waiting sign-in answers one line,
// "signed-in NAME" or "failed MESSAGE", and closes it. The waiting sign-in serves every connection
// at once, each with a few seconds of its own to bring its ticket, so that connections that bring
// nothing never hold up the one that does.

#include "tovrin/expected.hpp"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::app {

/// What the waiting sign-in answered the handler.
struct SignInOutcome {
    bool signedIn = false;
    /// The signed-in player's name (empty when the service did not say), or why the sign-in
    /// failed; never the ticket or the token.
    std::string text;
};

/// The folder of the hand-over, $XDG_RUNTIME_DIR/tovrin, once XDG_RUNTIME_DIR is checked: set to an
/// absolute path of a folder that the user owns and nobody else may enter (0700). Fails saying
/// what is wrong and how to mend it.
[[nodiscard]] std::expected<std::filesystem::path, std::string> signInFolder();

/// A connection from the handler that brought a ticket; answered once.
class HandedTicket {
public:
    HandedTicket(int connection, std::string ticket);
    ~HandedTicket();
    HandedTicket(HandedTicket&& other) noexcept;
    HandedTicket& operator=(HandedTicket&&) = delete;

    /// The ticket: a secret until exchanged, never shown.
    const std::string& ticket() const { return ticket_; }
    /// Tells the handler how the sign-in ended (best effort: a handler that went away is fine).
    void answer(const SignInOutcome& outcome);

private:
    int connection_;
    std::string ticket_;
};

/// The waiting end: holds the lock and listens on the socket until destroyed, which removes the
/// socket and closes the connections that brought no ticket yet.
class SignInListener {
public:
    /// How long a connection has to bring its ticket, from when it is taken.
    static constexpr std::chrono::seconds ticketPatience{5};
    /// The most connections read at once; further ones wait to be taken until one is done.
    static constexpr std::size_t mostConnections = 16;

    /// Takes the lock and listens. Fails with a message people can act on: XDG_RUNTIME_DIR unset or
    /// not the user's own, another sign-in waiting, the socket not made.
    [[nodiscard]] static std::expected<std::unique_ptr<SignInListener>, std::string> open();
    ~SignInListener();
    SignInListener(const SignInListener&) = delete;
    SignInListener& operator=(const SignInListener&) = delete;

    /// Readable (for poll) while `serve` has something to do: a handler connected, a connection
    /// brought bytes or ended, or one's time to bring its ticket ran out.
    int descriptor() const { return events_; }
    /// Does one thing that `descriptor` said is waiting, without blocking: answers the ticket of a
    /// connection that brought one whole; fails, saying why, for a connection that is closed
    /// unserved (from another user, or it brought no ticket within ticketPatience); nothing
    /// otherwise.
    [[nodiscard]] std::expected<std::optional<HandedTicket>, std::string> serve();

private:
    /// A connection taken that has not brought its ticket yet.
    struct Reading {
        int connection;
        std::string received;
        std::chrono::steady_clock::time_point deadline;
    };

    SignInListener(std::filesystem::path socketPath, int lock, int socket, int events, int timer);
    [[nodiscard]] std::expected<std::optional<HandedTicket>, std::string> takeConnection();
    [[nodiscard]] std::expected<std::optional<HandedTicket>, std::string>
    readFrom(std::size_t index);
    std::string endUnserved(std::size_t index, std::string why);
    /// Sets the timer to the earliest deadline, and watches the socket while there is room.
    void rearm();

    std::filesystem::path socketPath_;
    int lock_;
    int socket_;
    int events_; ///< an epoll set of the socket, the timer and the connections being read
    int timer_;  ///< a timerfd that goes off at the earliest deadline of `reading_`
    std::vector<Reading> reading_;
    bool watchingSocket_ = true;
};

/// The handler's end: hands `ticket` to the waiting sign-in and waits for its answer. Fails with a
/// message people can act on when no sign-in waits (run `tovrin sign-in`), the socket is not the
/// user's, or the waiting sign-in went away without answering.
[[nodiscard]] std::expected<SignInOutcome, std::string> handOverTicket(std::string_view ticket);

} // namespace tovrin::app
