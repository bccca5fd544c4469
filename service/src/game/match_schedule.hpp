#pragma once

// The demo service's matches. Time since the schedule began is cut into rounds of five minutes;
// each round is played in one mode, and the players who take part in it (a choice seeded by player
// and round) are paired in an order seeded by the round. A match's identifier says its round and
// its place in the round, so any match, and any player's matches, can be grown again on demand.

#include "game/population.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::demo::game {

struct InventorySlot {
    std::int64_t slot;
    std::string item;
    std::int64_t count;
    bool enchanted;
};

/// One participant's figures in one match.
struct SideFigures {
    const Player* player;
    std::int64_t team;
    bool won;
    std::int64_t kills;
    std::int64_t hits;
    std::int64_t criticals;
    double damage;
    std::int64_t pots;
    double accuracy;
    std::int64_t stolen;
    std::int64_t eloChange;
    std::optional<std::int64_t> eloAfter;
    std::int64_t combo;
    /// Absent, with the inventory, for a player who left before the end.
    std::optional<double> health;
    std::optional<std::vector<InventorySlot>> inventory;
};

struct ScheduledMatch {
    std::int64_t id;
    const GameMode* mode;
    /// The mode's ladder, when it has one.
    std::optional<std::size_t> ladder;
    bool ranked;
    std::int64_t duration;
    std::int64_t endedAt;
    /// Team 1 first, then team 2.
    std::vector<SideFigures> sides;

    std::string format() const;
    const SideFigures* sideOf(const Player& player) const;
};

/// The match `id` if it has ended by `nowSeconds`.
std::optional<ScheduledMatch> matchById(std::int64_t id, std::int64_t nowSeconds);

struct MatchFilter {
    /// Only matches in this mode.
    std::optional<std::string> mode{};
    /// Only ranked (true) or only casual (false) matches.
    std::optional<bool> ranked{};
    /// Only matches that ended strictly before this instant, in seconds since 1970.
    std::optional<std::int64_t> before{};
    std::size_t limit = 20;
};

/// `player`'s matches that ended by `nowSeconds`, newest first, as the filter narrows them; the
/// service looks back thirty days at most.
std::vector<ScheduledMatch> matchesOf(const Player& player, const MatchFilter& filter,
                                      std::int64_t nowSeconds);

} // namespace tovrin::demo::game
