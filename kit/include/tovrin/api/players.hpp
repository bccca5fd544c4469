#pragma once

#include "tovrin/endpoint.hpp"
#include "tovrin/instant.hpp"
#include "tovrin/models/match.hpp"
#include "tovrin/models/mode.hpp"
#include "tovrin/models/player.hpp"
#include "tovrin/models/queue.hpp"
#include "tovrin/models/tier.hpp"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin::API {

/// GET "players/" + the name as one path segment: everything the service shows about a player.
Endpoint<PlayerProfile> player(std::string_view name);

/// GET "players" with "q" = `text` and "limit": the cards of the players whose names match.
Endpoint<std::vector<PlayerCard>> searchPlayers(std::string_view text, std::int64_t limit);

/// GET "players/" + name + "/ladders/" + mode: the player in one mode's ladder.
Endpoint<LadderStats> ladder(std::string_view name, const ModeKey& mode);

/// GET "players/" + name + "/matches" with "limit", then "mode", "queue" and "before" when given;
/// `before` travels as whole seconds since 1970, its fraction dropped (towards zero).
Endpoint<std::vector<MatchEntry>> matches(std::string_view name, std::optional<ModeKey> mode,
                                          std::optional<Queue> queue, std::optional<Instant> before,
                                          std::int64_t limit);

/// GET "players/" + name + "/elo-history" with "limit", then "mode" when given.
Endpoint<std::vector<EloPoint>> eloHistory(std::string_view name, std::optional<ModeKey> mode,
                                           std::int64_t limit);

/// GET "players/" + name + "/tiers": the player's tier placements and tests.
Endpoint<PlayerTiers> playerTiers(std::string_view name);

} // namespace tovrin::API

#pragma GCC visibility pop
