#pragma once

// Pieces of JSON that several answers share.

#include "game/population.hpp"
#include "tovrin/demo/json_builder.hpp"

#include <cstdint>

namespace tovrin::demo::game {

/// A rank badge as an object.
void writeRank(JsonBuilder& json, const Rank& rank);

/// A division's progress as an object.
void writeDivision(JsonBuilder& json, const Division& division);

/// Wins in percent of games with two decimals, as the service reports rates; 0 without games.
double winRateOf(std::int64_t wins, std::int64_t games);

} // namespace tovrin::demo::game
