#pragma once

// The demo service's players: a fixed population grown from seeds, the same on every run. Every
// figure the service reports about a player comes from here, so profiles, ladders, leaderboards
// and matches agree with each other.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::demo::game {

/// The competitive season the service is in.
constexpr std::int64_t currentSeason = 7;

struct Rank {
    std::int64_t id;
    std::string_view name;
    std::string_view displayName;
    std::string_view color;
    std::int64_t priority;
};

/// The server's ranks, lowest priority first.
std::span<const Rank> allRanks();

struct GameMode {
    std::string_view key;
    std::string_view name;
    /// "1v1" or "party", as the service writes brackets.
    std::string_view bracket;
    /// Players on each of the two teams of a match.
    int teamSize;
    /// Potions are in play.
    bool potions;
    /// How often a round of matches is played in this mode, relative to the others.
    double popularity;
};

/// The thirteen modes with a ladder, in display order; a player's ladders follow this order.
std::span<const GameMode> ladderModes();
/// Modes played only casually: no ladder, no Elo.
std::span<const GameMode> casualModes();
/// The ladder of `key`, or nothing.
std::optional<std::size_t> ladderIndex(std::string_view key);

/// A division and the way to the next one, by the wins in a queue of one mode.
struct Division {
    std::string_view current;
    std::string_view next;
    std::int64_t winsToNext;
    std::int64_t percent;
    /// Position in the order of divisions, lowest first.
    std::size_t level;
};
Division divisionFor(std::int64_t wins);

struct Club {
    std::string_view name;
    std::string_view tag;
};

/// Every club, in the order the service founded them.
std::span<const Club> allClubs();

struct Membership {
    const Club* club;
    std::string_view role;
};

/// A player's record in one mode.
struct ModeRecord {
    bool played = false;
    std::int64_t games = 0;
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::int64_t elo = 1000;
    std::int64_t peak = 1000;
    std::int64_t casualGames = 0;
    std::int64_t casualWins = 0;
    std::int64_t casualLosses = 0;
    /// How well the player fights in this mode, around 0.
    double skill = 0;
};

enum class PresenceSharing { online, offline, byActivity, hidden };

struct Player {
    std::size_t index = 0;
    std::int64_t id = 0;
    std::string name;
    const Rank* rank = nullptr;
    /// When the player joined, in seconds since 1970.
    std::int64_t joinedAt = 0;
    bool banned = false;
    std::int64_t coins = 0;
    std::array<ModeRecord, 13> ladders{};
    /// The share of rounds of matches the player takes part in.
    double activity = 0;
    /// How well the player fights in modes without a ladder.
    double casualSkill = 0;
    std::optional<Membership> club;
    /// Indices into the population, in the order the service lists friends (by name).
    std::vector<std::size_t> friends;
    PresenceSharing presence = PresenceSharing::byActivity;
    std::int64_t killStreak = 0;
    std::int64_t winStreak = 0;
    std::int64_t dailyStreak = 0;

    /// Games-weighted Elo over the played ladders; nothing without ranked games.
    std::optional<std::int64_t> globalElo() const;
    std::int64_t rankedGames() const;
    std::int64_t rankedWins() const;
    std::int64_t casualGames() const;
    std::int64_t casualWins() const;
    /// The highest peak over the ladders, 0 without ranked games.
    std::int64_t peakElo() const;
};

/// A standing: players in place order.
struct Standing {
    std::vector<std::size_t> order;
    /// Each player's place (1 = first), 0 when the player holds none.
    std::vector<std::int64_t> places;

    std::optional<std::int64_t> placeOf(std::size_t player) const;
};

class Population {
public:
    /// Grown once, on first use.
    static const Population& instance();

    std::span<const Player> players() const { return players_; }
    /// The player called `name`, compared without regard to ASCII case.
    const Player* find(std::string_view name) const;

    /// The ranked standing of a ladder (by Elo) or its casual one (by wins).
    const Standing& ladderStanding(std::size_t ladder, bool ranked) const;
    /// The standing over all ladders: ranked by global Elo, casual by wins.
    const Standing& globalStanding(bool ranked) const;

private:
    Population();

    std::vector<Player> players_;
    std::vector<std::pair<std::string, std::size_t>> byLowerName_;
    std::vector<Standing> rankedLadders_;
    std::vector<Standing> casualLadders_;
    Standing rankedGlobal_;
    Standing casualGlobal_;
};

/// A handful of players with hand-picked traits, "Steve" first (every section of his profile is
/// filled); tests and examples can rely on them.
std::span<const std::string_view> featuredPlayerNames();

/// "2024-03-09T18:22:05Z"
std::string formatDateTimeUTC(std::int64_t secondsSince1970);

} // namespace tovrin::demo::game
