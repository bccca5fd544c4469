/*
 * Builds the public leaderboard call: the mode is escaped as one path segment, while queue and
 * limit travel as query items.
 */
#include "tovrin/api/leaderboards.hpp"

#include "tovrin/url_encoding.hpp"

#include <string>

namespace tovrin::API {

Endpoint<Leaderboard> leaderboard(std::string_view mode, Queue queue, std::int64_t limit) {
    return Endpoint<Leaderboard>(
               "leaderboards/" + encodePathSegment(mode), Method::get,
               {{"queue", std::string(json::toWire(queue))}, {"limit", std::to_string(limit)}})
        .needingNoSignIn();
}

} // namespace tovrin::API
