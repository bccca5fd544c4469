#pragma once

// The tier-testing programme: a tester tests a player on one board (a game mode), and the player
// holds a placement at a level and band of that board, per platform group and season.

#include "tovrin/instant.hpp"
#include "tovrin/json/record.hpp"
#include "tovrin/models/mode.hpp"
#include "tovrin/models/player_rank.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin {

/// The band of a tier level: "HT" (high) or "LT" (low). Bands are not ordered.
enum class TierBand { high, low };
/// How a placement last moved: "up", "down" or "none".
enum class TierMovement { up, down, none };
/// The platform group of a board: "pc" or "pe"; json::allCases<TierPlatform>() is pc, then pe.
enum class TierPlatform { pc, pe };
/// Where a test stands in its review: "pending", "applied" or "rejected".
enum class TierTestStatus { pending, applied, rejected };

} // namespace tovrin

template <>
struct tovrin::json::WireNames<tovrin::TierBand> {
    static constexpr std::array table{std::pair{tovrin::TierBand::high, std::string_view{"HT"}},
                                      std::pair{tovrin::TierBand::low, std::string_view{"LT"}}};
};
template <>
struct tovrin::json::WireNames<tovrin::TierMovement> {
    static constexpr std::array table{
        std::pair{tovrin::TierMovement::up, std::string_view{"up"}},
        std::pair{tovrin::TierMovement::down, std::string_view{"down"}},
        std::pair{tovrin::TierMovement::none, std::string_view{"none"}}};
};
template <>
struct tovrin::json::WireNames<tovrin::TierPlatform> {
    static constexpr std::array table{std::pair{tovrin::TierPlatform::pc, std::string_view{"pc"}},
                                      std::pair{tovrin::TierPlatform::pe, std::string_view{"pe"}}};
};
template <>
struct tovrin::json::WireNames<tovrin::TierTestStatus> {
    static constexpr std::array table{
        std::pair{tovrin::TierTestStatus::pending, std::string_view{"pending"}},
        std::pair{tovrin::TierTestStatus::applied, std::string_view{"applied"}},
        std::pair{tovrin::TierTestStatus::rejected, std::string_view{"rejected"}}};
};

namespace tovrin {

/// A tier as people write it: the band's text followed at once by the level ("HT3", "LT12").
std::string tierLabel(TierBand band, std::int64_t level);

/// One tier test; `id` tells tests apart in lists.
struct TierTest {
    std::int64_t id = 0;
    /// The tested player.
    std::string name;
    std::string tester;
    ModeKey board;
    TierPlatform platform = TierPlatform::pc;
    std::int64_t level = 0;
    TierBand band = TierBand::high;
    std::optional<std::int64_t> previousLevel;
    std::optional<TierBand> previousBand;
    std::vector<std::int64_t> grades;
    std::int64_t playerScore = 0;
    std::int64_t testerScore = 0;
    /// The recorded match of the test, when there is one.
    std::optional<std::int64_t> matchId;
    TierTestStatus status = TierTestStatus::pending;
    std::optional<std::string> reviewer;
    Instant createdAt{};
    std::optional<Instant> reviewedAt;

    static constexpr auto fields() {
        return std::tuple{json::field("id", &TierTest::id),
                          json::field("name", &TierTest::name),
                          json::field("tester", &TierTest::tester),
                          json::field("board", &TierTest::board),
                          json::field("platform", &TierTest::platform),
                          json::field("level", &TierTest::level),
                          json::field("band", &TierTest::band),
                          json::field("previousLevel", &TierTest::previousLevel),
                          json::field("previousBand", &TierTest::previousBand),
                          json::field("grades", &TierTest::grades),
                          json::field("playerScore", &TierTest::playerScore),
                          json::field("testerScore", &TierTest::testerScore),
                          json::field("matchId", &TierTest::matchId),
                          json::field("status", &TierTest::status),
                          json::field("reviewer", &TierTest::reviewer),
                          json::field("createdAt", &TierTest::createdAt),
                          json::field("reviewedAt", &TierTest::reviewedAt)};
    }
};

/// A player's tier on one board; `id` tells placements apart in lists.
struct TierPlacement {
    std::int64_t id = 0;
    std::string name;
    PlayerRank rank;
    ModeKey board;
    TierPlatform platform = TierPlatform::pc;
    std::int64_t level = 0;
    TierBand band = TierBand::high;
    std::int64_t points = 0;
    TierMovement movement = TierMovement::none;
    bool inactive = false;
    Instant updatedAt{};
    std::optional<TierTest> test;

    /// "HT3", "LT0": the band's text and the level.
    std::string label() const { return tierLabel(band, level); }

    static constexpr auto fields() {
        return std::tuple{json::field("id", &TierPlacement::id),
                          json::field("name", &TierPlacement::name),
                          json::field("rank", &TierPlacement::rank),
                          json::field("board", &TierPlacement::board),
                          json::field("platform", &TierPlacement::platform),
                          json::field("level", &TierPlacement::level),
                          json::field("band", &TierPlacement::band),
                          json::field("points", &TierPlacement::points),
                          json::field("movement", &TierPlacement::movement),
                          json::field("inactive", &TierPlacement::inactive),
                          json::field("updatedAt", &TierPlacement::updatedAt),
                          json::field("test", &TierPlacement::test)};
    }
};

/// One level of a board with its players, in the order sent.
struct TierColumn {
    std::int64_t level = 0;
    std::vector<TierPlacement> players;

    static constexpr auto fields() {
        return std::tuple{json::field("level", &TierColumn::level),
                          json::field("players", &TierColumn::players)};
    }
};

/// One board of one platform in one season.
struct TierBoard {
    ModeKey board;
    std::string displayName;
    TierPlatform platform = TierPlatform::pc;
    std::int64_t season = 0;
    std::vector<std::string> criteria;
    std::vector<TierColumn> columns;

    static constexpr auto fields() {
        return std::tuple{json::field("board", &TierBoard::board),
                          json::field("displayName", &TierBoard::displayName),
                          json::field("platform", &TierBoard::platform),
                          json::field("season", &TierBoard::season),
                          json::field("criteria", &TierBoard::criteria),
                          json::field("columns", &TierBoard::columns)};
    }
};

/// A tier held on one board, as standings show it.
struct TierBadge {
    ModeKey board;
    std::int64_t level = 0;
    TierBand band = TierBand::high;
    std::int64_t points = 0;
    bool inactive = false;

    /// "HT3", "LT12": the band's text and the level.
    std::string label() const { return tierLabel(band, level); }

    static constexpr auto fields() {
        return std::tuple{
            json::field("board", &TierBadge::board), json::field("level", &TierBadge::level),
            json::field("band", &TierBadge::band), json::field("points", &TierBadge::points),
            json::field("inactive", &TierBadge::inactive)};
    }
};

/// One row of the overall standings.
struct TierStanding {
    std::int64_t position = 0;
    std::string name;
    PlayerRank rank;
    std::int64_t points = 0;
    std::vector<TierBadge> tiers;

    static constexpr auto fields() {
        return std::tuple{json::field("position", &TierStanding::position),
                          json::field("name", &TierStanding::name),
                          json::field("rank", &TierStanding::rank),
                          json::field("points", &TierStanding::points),
                          json::field("tiers", &TierStanding::tiers)};
    }
};

/// The overall standings of one platform.
struct TierOverall {
    TierPlatform platform = TierPlatform::pc;
    std::int64_t season = 0;
    std::vector<TierStanding> players;

    static constexpr auto fields() {
        return std::tuple{json::field("platform", &TierOverall::platform),
                          json::field("season", &TierOverall::season),
                          json::field("players", &TierOverall::players)};
    }
};

/// One player's placements and tests.
struct PlayerTiers {
    std::string name;
    std::vector<TierPlacement> placements;
    std::vector<TierTest> tests;

    static constexpr auto fields() {
        return std::tuple{json::field("name", &PlayerTiers::name),
                          json::field("placements", &PlayerTiers::placements),
                          json::field("tests", &PlayerTiers::tests)};
    }
};

} // namespace tovrin

#pragma GCC visibility pop
