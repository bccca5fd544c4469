#pragma once

// The demo service's answers about clubs, as JSON bodies. Clubs, their members and Elo follow the
// player population; wars and tournaments are played on a fixed schedule, so what has ended
// follows `nowSeconds`. Unknown clubs give nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::demo {

/// GET clubs?limit=…: the clubs by Elo, each with its place.
std::string clubListJSON(std::size_t limit);

/// GET clubs/season?limit=…: the current season and its first `limit` standings.
std::string clubSeasonJSON(std::size_t limit, std::int64_t nowSeconds);

/// GET clubs/wars?limit=…: the latest finished wars, newest first.
std::string clubWarsJSON(std::size_t limit, std::int64_t nowSeconds);

/// GET clubs/tournaments?limit=…: the latest finished tournaments, newest first.
std::string clubTournamentsJSON(std::size_t limit, std::int64_t nowSeconds);

/// GET clubs/{tag}: everything about one club; tags are compared without regard to ASCII case.
std::optional<std::string> clubProfileJSON(std::string_view tag, std::int64_t nowSeconds);

} // namespace tovrin::demo
