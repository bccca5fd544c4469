#pragma once

#include "tovrin/game_ping.hpp"

#include <chrono>
#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <vector>

namespace tovrin::ping {

/// When a ping must be over, and how long it was given (for the messages).
struct PingDeadline {
    std::chrono::steady_clock::time_point end;
    std::chrono::milliseconds length;
};

/// One address to ping.
struct PingAddress {
    sockaddr_storage socketAddress{};
    socklen_t length = 0;
    /// "127.0.0.1:19132", "[::1]:19132"
    std::string text;
};

/// The first IPv6 and the first IPv4 address of `host` (either may be missing), in the resolver's
/// order, with `port`. An address written out needs no resolver; a name is looked up on a thread
/// of its own, so that the caller stops waiting at the deadline or a stop request even when the
/// resolver does not.
[[nodiscard]] std::expected<std::vector<PingAddress>, GamePingError>
lookUpHost(std::string_view host, std::uint16_t port, const PingDeadline& deadline,
           const std::stop_token& stop);

} // namespace tovrin::ping
