#pragma once

#include "tovrin/instant.hpp"
#include "tovrin/json/record.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#pragma GCC visibility push(default)

namespace tovrin {

/// The game server at this moment, as the service last saw it.
struct NetworkStatus {
    /// Players on the server now; absent when the server could not be reached.
    std::optional<std::int64_t> online;
    /// Player slots the server announces.
    std::optional<std::int64_t> maxPlayers;
    /// Game version the server runs.
    std::optional<std::string> version;
    /// Where players connect.
    std::string address;
    std::int64_t port = 0;
    /// Number of the current competitive season.
    std::int64_t season = 0;
    /// When the service last refreshed these figures.
    Instant updatedAt{};

    /// True exactly when a player count is present; a present 0 means reachable and empty.
    bool isReachable() const { return online.has_value(); }

    static constexpr auto fields() {
        return std::tuple{json::field("online", &NetworkStatus::online),
                          json::field("maxPlayers", &NetworkStatus::maxPlayers),
                          json::field("version", &NetworkStatus::version),
                          json::field("address", &NetworkStatus::address),
                          json::field("port", &NetworkStatus::port),
                          json::field("season", &NetworkStatus::season),
                          json::field("updatedAt", &NetworkStatus::updatedAt)};
    }
};

} // namespace tovrin

#pragma GCC visibility pop
