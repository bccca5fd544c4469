/*
 * Turns shared records into JSON objects, appending to the builder the caller passes in, and
 * computes win percentages.
 */
#include "game/record_writers.hpp"

#include "game/seeded_random.hpp"

namespace tovrin::demo::game {

void writeRank(JsonBuilder& json, const Rank& rank) {
    json.beginObject()
        .field("id", rank.id)
        .field("name", rank.name)
        .field("displayName", rank.displayName)
        .field("color", rank.color)
        .field("priority", rank.priority)
        .endObject();
}

void writeDivision(JsonBuilder& json, const Division& division) {
    json.beginObject()
        .field("current", division.current)
        .field("next", division.next)
        .field("winsToNext", division.winsToNext)
        .field("percent", division.percent)
        .endObject();
}

double winRateOf(std::int64_t wins, std::int64_t games) {
    // The zero check prevents a division by zero. Converting before multiplying keeps the
    // fraction: 2 wins in 3 games give 66.67.
    return games == 0 ? 0.0
                      : rounded(static_cast<double>(wins) * 100 / static_cast<double>(games), 2);
}

} // namespace tovrin::demo::game
