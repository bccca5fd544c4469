#pragma once

// The tier placements and tests of the demo population, shared by the public tier answers and the
// staff tools.

#include "game/population.hpp"
#include "tovrin/demo/json_builder.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tovrin::demo::game {

struct TierTestRecord {
    std::int64_t id;
    std::size_t player;
    std::string_view tester;
    std::size_t ladder;
    bool pe;
    std::int64_t level;
    bool high;
    std::optional<std::int64_t> previousLevel;
    std::optional<bool> previousHigh;
    std::vector<std::int64_t> grades;
    std::int64_t playerScore;
    std::int64_t testerScore;
    std::optional<std::int64_t> matchId;
    /// "pending", "applied" or "rejected"
    std::string_view status;
    std::optional<std::string_view> reviewer;
    std::int64_t createdAt;
    std::optional<std::int64_t> reviewedAt;
};

struct TierPlacementRecord {
    std::int64_t id;
    std::size_t player;
    std::size_t ladder;
    bool pe;
    std::int64_t level;
    bool high;
    std::int64_t points;
    /// "up", "down" or "none"
    std::string_view movement;
    bool inactive;
    std::int64_t updatedAt;
    /// Index into tierTests(), the test that placed the player.
    std::optional<std::size_t> test;
};

/// The staff members who run tests.
std::span<const std::string_view> tierTesters();

/// Every placement, by id.
std::span<const TierPlacementRecord> tierPlacements();
/// Every test, by id: the applied tests behind placements, then the ones awaiting review.
std::span<const TierTestRecord> tierTests();

void writeTierTest(JsonBuilder& json, const TierTestRecord& test);
void writeTierPlacement(JsonBuilder& json, const TierPlacementRecord& placement);

} // namespace tovrin::demo::game
