/*
 * Builds the public tier calls, one for a single board and one across boards. Here the board is a
 * query item, so its raw value goes in without path escaping, and the platform is sent in its wire
 * form.
 */
#include "tovrin/api/tiers.hpp"

#include <string>

namespace tovrin::API {

Endpoint<TierBoard> tierBoard(const ModeKey& board, TierPlatform platform) {
    return Endpoint<TierBoard>(
               "tiers", Method::get,
               {{"board", board.rawValue}, {"platform", std::string(json::toWire(platform))}})
        .needingNoSignIn();
}

Endpoint<TierOverall> tierOverall(TierPlatform platform, std::int64_t limit) {
    return Endpoint<TierOverall>("tiers/overall", Method::get,
                                 {{"platform", std::string(json::toWire(platform))},
                                  {"limit", std::to_string(limit)}})
        .needingNoSignIn();
}

} // namespace tovrin::API
