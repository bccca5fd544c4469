/*
 * Writes tier placements as JSON in three views: one player's record, one board split into levels,
 * and an overall ranking by summed points. The views filter the same placement list, matching
 * players and boards by index. An unknown player or board gives nullopt, but a platform is not
 * rejected here, so callers should run isTierPlatform on it first. The overall view groups
 * placements by player, sums and sorts them, then writes as many rows as the limit allows.
 */
#include "tovrin/demo/tier_data.hpp"

#include "game/population.hpp"
#include "game/record_writers.hpp"
#include "game/tier_programme.hpp"
#include "tovrin/demo/json_builder.hpp"

#include <algorithm>
#include <map>
#include <vector>

namespace tovrin::demo {

namespace {

using namespace game;

constexpr std::int64_t lowestLevel = 5;

// Compares two booleans, so "pe" selects the placements with pe set and other text selects the
// rest. An unknown platform therefore acts like "pc" instead of matching nothing.
bool onPlatform(const TierPlacementRecord& placement, std::string_view platform) {
    return placement.pe == (platform == "pe");
}

} // namespace

bool isTierPlatform(std::string_view text) {
    return text == "pc" || text == "pe";
}

std::optional<std::string> playerTiersJSON(std::string_view name) {
    const Player* player = Population::instance().find(name);
    if (player == nullptr) {
        return std::nullopt;
    }
    JsonBuilder json;
    json.beginObject().field("name", player->name).key("placements").beginArray();
    // Not filtered by platform: a player's pc and pe placements appear together, in list order.
    for (const TierPlacementRecord& placement : tierPlacements()) {
        if (placement.player == player->index) {
            writeTierPlacement(json, placement);
        }
    }
    json.endArray().key("tests").beginArray();
    for (const TierTestRecord& test : tierTests()) {
        if (test.player == player->index) {
            writeTierTest(json, test);
        }
    }
    json.endArray().endObject();
    return json.str();
}

std::optional<std::string> tierBoardJSON(std::string_view board, std::string_view platform) {
    // The optional itself is tested, not the index in it, since index 0 is a valid board.
    const auto ladder = ladderIndex(board);
    if (!ladder) {
        return std::nullopt;
    }
    const GameMode& mode = ladderModes()[*ladder];
    JsonBuilder json;
    json.beginObject()
        .field("board", mode.key)
        .field("displayName", mode.name)
        .field("platform", platform)
        .field("season", currentSeason)
        .key("criteria")
        .beginArray()
        .value("Best of three against a tester")
        .value("Grades for movement, aim and game sense")
        .endArray()
        .key("columns")
        .beginArray();
    // Each level from 1 to 5 gets a column, with an empty "players" array when nobody holds it, so
    // the number of columns is fixed.
    for (std::int64_t level = 1; level <= lowestLevel; ++level) {
        json.beginObject().field("level", level).key("players").beginArray();
        for (const TierPlacementRecord& placement : tierPlacements()) {
            if (placement.ladder == *ladder && placement.level == level &&
                onPlatform(placement, platform)) {
                writeTierPlacement(json, placement);
            }
        }
        json.endArray().endObject();
    }
    json.endArray().endObject();
    return json.str();
}

std::string tierOverallJSON(std::string_view platform, std::size_t limit) {
    // Each player's placements on this platform, and their points over all boards.
    std::map<std::size_t, std::vector<const TierPlacementRecord*>> byPlayer;
    for (const TierPlacementRecord& placement : tierPlacements()) {
        if (onPlatform(placement, platform)) {
            // Pointers, not copies, are kept, so the records must stay in place until the JSON
            // below is written.
            byPlayer[placement.player].push_back(&placement);
        }
    }
    struct Row {
        std::size_t player;
        std::int64_t points;
    };
    std::vector<Row> rows;
    for (const auto& [player, placements] : byPlayer) {
        std::int64_t points = 0;
        for (const TierPlacementRecord* placement : placements) {
            // Inactive placements add their points too; the flag is only reported with each tier.
            points += placement->points;
        }
        rows.push_back({player, points});
    }
    // The map yields players by ascending index and a stable sort keeps that order for ties.
    // Players 2, 5 and 9 with 30, 45 and 30 points come out as 5, 2, 9.
    std::ranges::stable_sort(rows, [](const Row& a, const Row& b) { return a.points > b.points; });

    const auto players = Population::instance().players();
    JsonBuilder json;
    json.beginObject()
        .field("platform", platform)
        .field("season", currentSeason)
        .key("players")
        .beginArray();
    // A limit above the number of rows writes them all, and 0 writes an empty array. Tied players
    // still get consecutive positions.
    for (std::size_t i = 0; i < std::min(limit, rows.size()); ++i) {
        const Player& player = players[rows[i].player];
        json.beginObject()
            .field("position", static_cast<std::int64_t>(i) + 1)
            .field("name", player.name)
            .key("rank");
        writeRank(json, *player.rank);
        json.field("points", rows[i].points).key("tiers").beginArray();
        // The row's key came from this map, so the lookup finds its entry and inserts nothing.
        for (const TierPlacementRecord* placement : byPlayer[rows[i].player]) {
            json.beginObject()
                .field("board", ladderModes()[placement->ladder].key)
                .field("level", placement->level)
                .field("band", placement->high ? "HT" : "LT")
                .field("points", placement->points)
                .field("inactive", placement->inactive)
                .endObject();
        }
        json.endArray().endObject();
    }
    json.endArray().endObject();
    return json.str();
}

} // namespace tovrin::demo
