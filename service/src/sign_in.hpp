#pragma once

// The service's sign-in: the sign-in page issues a one-time ticket bound to the app's challenge,
// and the app exchanges the ticket with the verifier behind that challenge for a session token.
// The challenge is the verifier's SHA-256 digest in unpadded base64url (43 characters), so only
// the app that began the sign-in can finish it.

#include "route_table.hpp"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tovrin::demo {

/// The unpadded base64url text of the SHA-256 digest of `text`.
std::string challengeOf(std::string_view verifier);

struct IssuedSession {
    std::string token;
    std::int64_t expiresAt;
};

/// Tickets and sessions the service has issued, remembered in memory. Safe from any thread.
class SignInBook {
public:
    /// Seconds a ticket may wait for its exchange, and a session stays valid.
    static constexpr std::int64_t ticketLifetime = 5 * 60;
    static constexpr std::int64_t sessionLifetime = 30 * 24 * 60 * 60;

    /// A new ticket for `player`, who signed in for the app that sent `challenge`.
    std::string issueTicket(std::string challenge, std::string player, std::int64_t nowSeconds);
    /// The session for a ticket and the verifier of its challenge, or the 400 problem to answer. A
    /// ticket is used up by its first exchange, right or wrong.
    std::variant<IssuedSession, Reply> exchange(std::string_view ticket, std::string_view verifier,
                                                std::int64_t nowSeconds);
    /// The player a token signs in, while it is valid.
    std::optional<std::string> playerOf(std::string_view token, std::int64_t nowSeconds) const;
    /// Ends the session of `token`.
    void revoke(std::string_view token);

private:
    struct Ticket {
        std::string challenge;
        std::string player;
        std::int64_t expiresAt;
    };
    struct Session {
        std::string player;
        std::int64_t expiresAt;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Ticket, std::less<>> tickets_;
    std::map<std::string, Session, std::less<>> sessions_;
};

/// The bearer token of a request, when its Authorization header carries one.
std::optional<std::string> bearerToken(const RecordedRequest& request);

/// The signed-in player of a call, or the 401 problem to answer: no token, or one the service did
/// not issue or that has expired.
std::variant<std::string, Reply> signedInPlayer(const SignInBook& book, const RouteRequest& call);

} // namespace tovrin::demo
