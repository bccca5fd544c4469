#pragma once

#include "tovrin/expected.hpp"
#include "tovrin/game_server_status.hpp"
#include "tovrin/http_session.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>
#include <variant>

#pragma GCC visibility push(default)

namespace tovrin {

/// The one error of a game server's ping; `message()` says what went wrong and what to check.
class GamePingError {
public:
    /// The host's name did not resolve to an address, or not before the deadline.
    struct Unresolved {
        std::string text;
        bool operator==(const Unresolved&) const = default;
    };
    /// No pong came before the deadline, the server's port refused the ping, or the ping could not
    /// be sent.
    struct NoAnswer {
        std::string text;
        bool operator==(const NoAnswer&) const = default;
    };
    /// The server's address answered, but not with a pong that reads.
    struct Malformed {
        std::string text;
        bool operator==(const Malformed&) const = default;
    };
    /// The caller cancelled the ping.
    struct Cancelled {
        bool operator==(const Cancelled&) const = default;
    };
    using Case = std::variant<Unresolved, NoAnswer, Malformed, Cancelled>;

    static GamePingError unresolved(std::string text) {
        return GamePingError{Unresolved{std::move(text)}};
    }
    static GamePingError noAnswer(std::string text) {
        return GamePingError{NoAnswer{std::move(text)}};
    }
    static GamePingError malformed(std::string text) {
        return GamePingError{Malformed{std::move(text)}};
    }
    static GamePingError cancelled() { return GamePingError{Cancelled{}}; }

    const Case& value() const { return value_; }
    template <class C>
    const C* as() const {
        return std::get_if<C>(&value_);
    }
    template <class C>
    bool is() const {
        return std::holds_alternative<C>(value_);
    }

    /// The text shown to users.
    std::string message() const;

    bool operator==(const GamePingError&) const = default;

private:
    explicit GamePingError(Case value) : value_(std::move(value)) {}
    Case value_;
};

/// A game server's answer to a ping.
struct GamePong {
    GameServerStatus status;
    /// From sending the ping the pong answers to receiving the pong.
    std::chrono::microseconds roundTrip{};
    /// The address that answered: "203.0.113.7:19132", "[2001:db8::7]:19132".
    std::string address;
};

/// The port game servers answer pings on unless they say otherwise.
inline constexpr std::uint16_t defaultGamePort = 19132;
/// How long a ping waits for its pong before it is sent once more: servers often drop the first.
inline constexpr std::chrono::seconds gamePingRetryAfter{1};
/// The longest pong read; a server's pong is a few hundred bytes.
inline constexpr std::size_t maximumPongBytes = 4096;

/// Asks the game server at `host` (a name, or an IPv4 or IPv6 address) and UDP `port` for its
/// status with the game's unconnected ping, and reads its pong strictly. The name is resolved
/// first; the first IPv6 and the first IPv4 address it has are pinged at once, and again after
/// gamePingRetryAfter while neither has answered. Only a pong from an address pinged, carrying
/// the protocol's magic bytes and the timestamp of one of its pings, is taken; a pong of another
/// ping is ignored, and anything else from that address ends its ping as Malformed. The whole
/// exchange, resolving included, ends by `deadline`; a stop request on `stop` ends it at once as
/// Cancelled. Safe to call from any number of threads at once.
[[nodiscard]] std::expected<GamePong, GamePingError>
pingGameServer(std::string_view host, std::uint16_t port,
               std::chrono::milliseconds deadline = HttpSession::defaultDeadline,
               std::stop_token stop = {});

} // namespace tovrin

#pragma GCC visibility pop
