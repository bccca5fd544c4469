#pragma once

#include "tovrin/endpoint.hpp"
#include "tovrin/models/mode.hpp"
#include "tovrin/models/tier.hpp"

#include <cstdint>

#pragma GCC visibility push(default)

namespace tovrin::API {

/// GET "tiers" with "board" = the board's raw text, then "platform": one board by level.
Endpoint<TierBoard> tierBoard(const ModeKey& board, TierPlatform platform);

/// GET "tiers/overall" with "platform", then "limit": the overall standings of one platform.
Endpoint<TierOverall> tierOverall(TierPlatform platform, std::int64_t limit);

} // namespace tovrin::API

#pragma GCC visibility pop
