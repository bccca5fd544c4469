#pragma once

// How the service describes a player: the full profile and its sections, the card of a search and
// the points of an Elo history. Every figure is the service's own; nothing is recomputed here.

#include "tovrin/instant.hpp"
#include "tovrin/json/record.hpp"
#include "tovrin/models/mode.hpp"
#include "tovrin/models/player_rank.hpp"
#include "tovrin/models/queue.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin {

/// Who the player is.
struct PlayerIdentity {
    std::int64_t id = 0;
    std::string name;
    PlayerRank rank;
    /// When the player joined, as the service writes it; never read as a timestamp.
    std::string joined;
    bool banned = false;
    std::int64_t coins = 0;
    /// How many friends the player has.
    std::int64_t friends = 0;

    static constexpr auto fields() {
        return std::tuple{json::field("id", &PlayerIdentity::id),
                          json::field("name", &PlayerIdentity::name),
                          json::field("rank", &PlayerIdentity::rank),
                          json::field("joined", &PlayerIdentity::joined),
                          json::field("banned", &PlayerIdentity::banned),
                          json::field("coins", &PlayerIdentity::coins),
                          json::field("friends", &PlayerIdentity::friends)};
    }
};

/// All-time totals and streaks.
struct PlayerSummary {
    std::int64_t kills = 0;
    std::int64_t deaths = 0;
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::int64_t killStreak = 0;
    std::int64_t winStreak = 0;
    std::int64_t dailyStreak = 0;
    /// Time played, in the service's unit.
    std::int64_t playTime = 0;
    std::int64_t peakElo = 0;
    std::int64_t rankedWins = 0;
    std::int64_t casualWins = 0;
    /// As the service computes and scales it.
    double winRate = 0;

    static constexpr auto fields() {
        return std::tuple{json::field("kills", &PlayerSummary::kills),
                          json::field("deaths", &PlayerSummary::deaths),
                          json::field("wins", &PlayerSummary::wins),
                          json::field("losses", &PlayerSummary::losses),
                          json::field("killStreak", &PlayerSummary::killStreak),
                          json::field("winStreak", &PlayerSummary::winStreak),
                          json::field("dailyStreak", &PlayerSummary::dailyStreak),
                          json::field("playTime", &PlayerSummary::playTime),
                          json::field("peakElo", &PlayerSummary::peakElo),
                          json::field("rankedWins", &PlayerSummary::rankedWins),
                          json::field("casualWins", &PlayerSummary::casualWins),
                          json::field("winRate", &PlayerSummary::winRate)};
    }
};

/// The player's division and the way to the next one.
struct DivisionProgress {
    std::string current;
    std::string next;
    std::int64_t winsToNext = 0;
    /// Progress towards `next`, in percent as the service sends it.
    std::int64_t percent = 0;

    static constexpr auto fields() {
        return std::tuple{json::field("current", &DivisionProgress::current),
                          json::field("next", &DivisionProgress::next),
                          json::field("winsToNext", &DivisionProgress::winsToNext),
                          json::field("percent", &DivisionProgress::percent)};
    }
};

/// The player's casual-queue figures in one mode.
struct CasualStats {
    std::int64_t games = 0;
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    double winRate = 0;
    DivisionProgress division;

    static constexpr auto fields() {
        return std::tuple{json::field("games", &CasualStats::games),
                          json::field("wins", &CasualStats::wins),
                          json::field("losses", &CasualStats::losses),
                          json::field("winRate", &CasualStats::winRate),
                          json::field("division", &CasualStats::division)};
    }
};

/// The player in one mode's ladder.
struct LadderStats {
    ModeKey mode;
    /// The mode's name as the service writes it.
    std::string displayName;
    /// The ladder's bracket as the service writes it ("1v1", "party", …).
    std::string bracket;
    std::int64_t elo = 0;
    std::int64_t games = 0;
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::int64_t peak = 0;
    double winRate = 0;
    bool played = false;
    DivisionProgress division;
    /// The player's place on this ladder; absent when the player holds none.
    std::optional<std::int64_t> place;
    CasualStats casual;

    static constexpr auto fields() {
        return std::tuple{json::field("mode", &LadderStats::mode),
                          json::field("displayName", &LadderStats::displayName),
                          json::field("bracket", &LadderStats::bracket),
                          json::field("elo", &LadderStats::elo),
                          json::field("games", &LadderStats::games),
                          json::field("wins", &LadderStats::wins),
                          json::field("losses", &LadderStats::losses),
                          json::field("peak", &LadderStats::peak),
                          json::field("winRate", &LadderStats::winRate),
                          json::field("played", &LadderStats::played),
                          json::field("division", &LadderStats::division),
                          json::field("place", &LadderStats::place),
                          json::field("casual", &LadderStats::casual)};
    }
};

/// Whether the player is online and when they were last seen.
struct PlayerPresence {
    /// Absent when the service does not know.
    std::optional<bool> online;
    Instant lastSeen{};

    static constexpr auto fields() {
        return std::tuple{json::field("online", &PlayerPresence::online),
                          json::field("lastSeen", &PlayerPresence::lastSeen)};
    }
};

/// The club the player is in.
struct PlayerClub {
    std::string name;
    std::string tag;
    /// The player's role in the club, as the service names it.
    std::string role;

    static constexpr auto fields() {
        return std::tuple{json::field("name", &PlayerClub::name),
                          json::field("tag", &PlayerClub::tag),
                          json::field("role", &PlayerClub::role)};
    }
};

/// One of the player's friends.
struct PlayerFriend {
    std::string name;
    PlayerRank rank;

    static constexpr auto fields() {
        return std::tuple{json::field("name", &PlayerFriend::name),
                          json::field("rank", &PlayerFriend::rank)};
    }
};

/// The player's totals over one queue.
struct QueueSummary {
    /// Absent when the player has no Elo in the queue.
    std::optional<std::int64_t> elo;
    /// Place in the queue's global standing; absent when the player holds none.
    std::optional<std::int64_t> place;
    std::int64_t peak = 0;
    std::int64_t games = 0;
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    double winRate = 0;

    static constexpr auto fields() {
        return std::tuple{json::field("elo", &QueueSummary::elo),
                          json::field("place", &QueueSummary::place),
                          json::field("peak", &QueueSummary::peak),
                          json::field("games", &QueueSummary::games),
                          json::field("wins", &QueueSummary::wins),
                          json::field("losses", &QueueSummary::losses),
                          json::field("winRate", &QueueSummary::winRate)};
    }
};

/// The casual title a player holds.
struct CasualTitle {
    ModeKey mode;
    std::string displayName;
    std::string division;

    static constexpr auto fields() {
        return std::tuple{json::field("mode", &CasualTitle::mode),
                          json::field("displayName", &CasualTitle::displayName),
                          json::field("division", &CasualTitle::division)};
    }
};

/// Everything the service shows about one player.
struct PlayerProfile {
    PlayerIdentity player;
    PlayerSummary summary;
    /// One entry per mode ladder the service reports, in its order.
    std::vector<LadderStats> ladders;
    PlayerPresence presence;
    /// Absent when the player is in no club.
    std::optional<PlayerClub> club;
    std::vector<PlayerFriend> friends;
    QueueSummary ranked;
    QueueSummary casual;
    std::optional<CasualTitle> casualTitle;

    /// The totals over `queue`: `ranked` or `casual`.
    const QueueSummary& summaryFor(Queue queue) const {
        return queue == Queue::ranked ? ranked : casual;
    }

    static constexpr auto fields() {
        return std::tuple{json::field("player", &PlayerProfile::player),
                          json::field("summary", &PlayerProfile::summary),
                          json::field("ladders", &PlayerProfile::ladders),
                          json::field("presence", &PlayerProfile::presence),
                          json::field("club", &PlayerProfile::club),
                          json::field("friends", &PlayerProfile::friends),
                          json::field("ranked", &PlayerProfile::ranked),
                          json::field("casual", &PlayerProfile::casual),
                          json::field("casualTitle", &PlayerProfile::casualTitle)};
    }
};

/// A player as a search lists them.
struct PlayerCard {
    std::string name;
    PlayerRank rank;
    std::int64_t peakElo = 0;

    static constexpr auto fields() {
        return std::tuple{json::field("name", &PlayerCard::name),
                          json::field("rank", &PlayerCard::rank),
                          json::field("peakElo", &PlayerCard::peakElo)};
    }
};

/// A player's Elo after one ranked match.
struct EloPoint {
    /// When the match ended.
    Instant endedAt{};
    ModeKey mode;
    /// Elo after the match.
    std::int64_t elo = 0;
    /// What the match changed; negative for a loss of Elo.
    std::int64_t change = 0;

    static constexpr auto fields() {
        return std::tuple{json::field("endedAt", &EloPoint::endedAt),
                          json::field("mode", &EloPoint::mode), json::field("elo", &EloPoint::elo),
                          json::field("change", &EloPoint::change)};
    }
};

} // namespace tovrin

#pragma GCC visibility pop
