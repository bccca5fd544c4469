#pragma once

#include "tovrin/endpoint.hpp"
#include "tovrin/models/club.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin::API {

/// GET "clubs" with "limit": the clubs, each with its place.
Endpoint<std::vector<ClubCard>> clubs(std::int64_t limit);

/// GET "clubs/season" with "limit": the current season and its standings.
Endpoint<ClubSeason> clubSeason(std::int64_t limit);

/// GET "clubs/wars" with "limit": finished wars.
Endpoint<std::vector<ClubWar>> clubWars(std::int64_t limit);

/// GET "clubs/tournaments" with "limit": finished tournaments.
Endpoint<std::vector<ClubTournament>> clubTournaments(std::int64_t limit);

/// GET "clubs/" + the tag as one segment: everything about one club.
Endpoint<ClubProfile> club(std::string_view tag);

} // namespace tovrin::API

#pragma GCC visibility pop
