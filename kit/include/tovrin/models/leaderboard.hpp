#pragma once

#include "tovrin/json/record.hpp"
#include "tovrin/models/player_rank.hpp"
#include "tovrin/models/queue.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin {

/// One player's line in a standing.
struct LadderEntry {
    std::int64_t place = 0;
    std::string name;
    PlayerRank rank;
    /// Absent when the service gives none for this entry.
    std::optional<std::int64_t> elo;
    std::int64_t games = 0;
    std::int64_t wins = 0;
    std::int64_t losses = 0;

    static constexpr auto fields() {
        return std::tuple{
            json::field("place", &LadderEntry::place),  json::field("name", &LadderEntry::name),
            json::field("rank", &LadderEntry::rank),    json::field("elo", &LadderEntry::elo),
            json::field("games", &LadderEntry::games),  json::field("wins", &LadderEntry::wins),
            json::field("losses", &LadderEntry::losses)};
    }
};

/// One page of a standing: which board, queue and season, and its players in the service's order.
struct Leaderboard {
    /// The board's identifier as the service writes it.
    std::string board;
    Queue queue = Queue::ranked;
    std::string displayName;
    std::int64_t season = 0;
    std::vector<LadderEntry> entries;

    static constexpr auto fields() {
        return std::tuple{json::field("board", &Leaderboard::board),
                          json::field("queue", &Leaderboard::queue),
                          json::field("displayName", &Leaderboard::displayName),
                          json::field("season", &Leaderboard::season),
                          json::field("entries", &Leaderboard::entries)};
    }
};

} // namespace tovrin

#pragma GCC visibility pop
