#pragma once

// Clubs: named teams with a tag, a club Elo rating, members, coins, wars, tournaments and seasons.
// Every array keeps the service's order and every counter is taken as sent.

#include "tovrin/instant.hpp"
#include "tovrin/json/record.hpp"
#include "tovrin/models/mode.hpp"
#include "tovrin/models/player_rank.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin {

/// A club as lists and standings show it.
struct ClubCard {
    /// The club's place in the list or standings it came in.
    std::int64_t place = 0;
    std::string name;
    std::string tag;
    std::int64_t elo = 0;
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::int64_t members = 0;
    std::int64_t memberLimit = 0;
    /// May be empty; never absent.
    std::string motto;

    static constexpr auto fields() {
        return std::tuple{json::field("place", &ClubCard::place),
                          json::field("name", &ClubCard::name),
                          json::field("tag", &ClubCard::tag),
                          json::field("elo", &ClubCard::elo),
                          json::field("wins", &ClubCard::wins),
                          json::field("losses", &ClubCard::losses),
                          json::field("members", &ClubCard::members),
                          json::field("memberLimit", &ClubCard::memberLimit),
                          json::field("motto", &ClubCard::motto)};
    }
};

struct ClubMember {
    std::string name;
    PlayerRank rank;
    /// The member's role in the club as the service names it.
    std::string role;
    std::int64_t contributed = 0;
    Instant joinedAt{};
    Instant lastSeen{};

    static constexpr auto fields() {
        return std::tuple{json::field("name", &ClubMember::name),
                          json::field("rank", &ClubMember::rank),
                          json::field("role", &ClubMember::role),
                          json::field("contributed", &ClubMember::contributed),
                          json::field("joinedAt", &ClubMember::joinedAt),
                          json::field("lastSeen", &ClubMember::lastSeen)};
    }
};

/// One side of a club war.
struct ClubWarSide {
    std::string name;
    std::string tag;
    std::int64_t elo = 0;
    /// The side's player names, in the order sent.
    std::vector<std::string> players;

    static constexpr auto fields() {
        return std::tuple{
            json::field("name", &ClubWarSide::name), json::field("tag", &ClubWarSide::tag),
            json::field("elo", &ClubWarSide::elo), json::field("players", &ClubWarSide::players)};
    }
};

/// One finished war between two clubs; `id` tells wars apart in lists.
struct ClubWar {
    std::int64_t id = 0;
    ModeKey mode;
    ClubWarSide winner;
    ClubWarSide loser;
    std::int64_t eloChange = 0;
    Instant endedAt{};

    static constexpr auto fields() {
        return std::tuple{json::field("id", &ClubWar::id),
                          json::field("mode", &ClubWar::mode),
                          json::field("winner", &ClubWar::winner),
                          json::field("loser", &ClubWar::loser),
                          json::field("eloChange", &ClubWar::eloChange),
                          json::field("endedAt", &ClubWar::endedAt)};
    }
};

/// One finished club tournament; `id` tells tournaments apart in lists.
struct ClubTournament {
    std::int64_t id = 0;
    ModeKey mode;
    /// How many clubs took part.
    std::int64_t clubs = 0;
    std::int64_t fee = 0;
    std::int64_t pot = 0;
    std::string championName;
    std::string championTag;
    std::int64_t championPrize = 0;
    /// The second-placed club; name and tag are independent of each other.
    std::optional<std::string> runnerUpName;
    std::optional<std::string> runnerUpTag;
    Instant endedAt{};

    static constexpr auto fields() {
        return std::tuple{json::field("id", &ClubTournament::id),
                          json::field("mode", &ClubTournament::mode),
                          json::field("clubs", &ClubTournament::clubs),
                          json::field("fee", &ClubTournament::fee),
                          json::field("pot", &ClubTournament::pot),
                          json::field("championName", &ClubTournament::championName),
                          json::field("championTag", &ClubTournament::championTag),
                          json::field("championPrize", &ClubTournament::championPrize),
                          json::field("runnerUpName", &ClubTournament::runnerUpName),
                          json::field("runnerUpTag", &ClubTournament::runnerUpTag),
                          json::field("endedAt", &ClubTournament::endedAt)};
    }
};

/// How a club finished one season.
struct ClubSeasonResult {
    std::int64_t season = 0;
    std::int64_t place = 0;
    std::int64_t elo = 0;
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::int64_t reward = 0;
    Instant endedAt{};

    static constexpr auto fields() {
        return std::tuple{json::field("season", &ClubSeasonResult::season),
                          json::field("place", &ClubSeasonResult::place),
                          json::field("elo", &ClubSeasonResult::elo),
                          json::field("wins", &ClubSeasonResult::wins),
                          json::field("losses", &ClubSeasonResult::losses),
                          json::field("reward", &ClubSeasonResult::reward),
                          json::field("endedAt", &ClubSeasonResult::endedAt)};
    }
};

struct ClubAchievement {
    std::string id;
    /// How many hold it.
    std::int64_t holders = 0;

    static constexpr auto fields() {
        return std::tuple{json::field("id", &ClubAchievement::id),
                          json::field("holders", &ClubAchievement::holders)};
    }
};

/// The club's member-limit upgrade path; no next step once the limit is at its maximum.
struct ClubUpgrade {
    std::int64_t limit = 0;
    std::int64_t maxLimit = 0;
    std::optional<std::int64_t> nextLimit;
    std::optional<std::int64_t> nextCost;

    static constexpr auto fields() {
        return std::tuple{json::field("limit", &ClubUpgrade::limit),
                          json::field("maxLimit", &ClubUpgrade::maxLimit),
                          json::field("nextLimit", &ClubUpgrade::nextLimit),
                          json::field("nextCost", &ClubUpgrade::nextCost)};
    }
};

/// Everything about one club. The counters are the service's, never recomputed from the arrays.
struct ClubProfile {
    ClubCard club;
    std::string owner;
    /// As the service names it.
    std::string privacy;
    Instant createdAt{};
    std::int64_t coins = 0;
    std::vector<ClubMember> members;
    std::int64_t warsWon = 0;
    std::int64_t warsLost = 0;
    std::vector<ClubWar> wars;
    std::int64_t tournamentsWon = 0;
    std::vector<ClubTournament> tournaments;
    std::vector<ClubSeasonResult> seasons;
    std::vector<ClubAchievement> achievements;
    ClubUpgrade upgrade;

    static constexpr auto fields() {
        return std::tuple{json::field("club", &ClubProfile::club),
                          json::field("owner", &ClubProfile::owner),
                          json::field("privacy", &ClubProfile::privacy),
                          json::field("createdAt", &ClubProfile::createdAt),
                          json::field("coins", &ClubProfile::coins),
                          json::field("members", &ClubProfile::members),
                          json::field("warsWon", &ClubProfile::warsWon),
                          json::field("warsLost", &ClubProfile::warsLost),
                          json::field("wars", &ClubProfile::wars),
                          json::field("tournamentsWon", &ClubProfile::tournamentsWon),
                          json::field("tournaments", &ClubProfile::tournaments),
                          json::field("seasons", &ClubProfile::seasons),
                          json::field("achievements", &ClubProfile::achievements),
                          json::field("upgrade", &ClubProfile::upgrade)};
    }
};

/// A club season with its standings, in the order sent.
struct ClubSeason {
    std::int64_t number = 0;
    Instant startedAt{};
    Instant endsAt{};
    std::vector<ClubCard> standings;

    static constexpr auto fields() {
        return std::tuple{json::field("number", &ClubSeason::number),
                          json::field("startedAt", &ClubSeason::startedAt),
                          json::field("endsAt", &ClubSeason::endsAt),
                          json::field("standings", &ClubSeason::standings)};
    }
};

} // namespace tovrin

#pragma GCC visibility pop
