#pragma once

#include <cstdint>
#include <string>

namespace tovrin::demo {

/// The network's status as the service reports it; figures depend only on the moment asked for.
struct NetworkStatus {
    int online = 0;
    int maxPlayers = 0;
    std::string version{};
    std::string address{};
    int port = 0;
    int season = 0;
    /// The moment rounded down to the minute, e.g. "2026-12-31T05:40:00.000Z".
    std::string updatedAt{};
};

/// Players online at `nowSeconds` (seconds since 1970, UTC). The figure follows a fixed daily
/// curve over the minute of the day: quiet in the small hours, busiest around 20:00 UTC.
int onlinePlayersAt(std::int64_t nowSeconds);

NetworkStatus networkStatusAt(std::int64_t nowSeconds);

/// The body of GET /api/v1/network/status at `nowSeconds`.
std::string networkStatusJSON(std::int64_t nowSeconds);

/// The identifier of the demo's game server, which its pongs carry.
inline constexpr std::uint64_t demoServerGUID = 0x746f7672696e0001;

/// The server's text in the demo's answer to a game ping at `nowSeconds`, with the network
/// status's figures; `port` is where it answers pings:
/// "MCPE;§l§bTovrin§r Network;766;1.21.50;204;500;8390054864581689345;§7Season
/// 7;Survival;1;PORT;PORT;"
std::string pongTextAt(std::int64_t nowSeconds, std::uint16_t port);

/// ISO-8601 in UTC with milliseconds: "2026-12-31T05:40:00.000Z".
std::string formatTimestampUTC(std::int64_t millisecondsSince1970);

} // namespace tovrin::demo
