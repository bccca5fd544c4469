/*
 * Builds the public calls about players: one profile, the search, and a player's ladder, matches,
 * rating history and tiers. Calls about one player start from the same escaped path, and the
 * optional filters are added to the query only when they are given. None needs sign-in, so
 * APIClient sends them without the token.
 */
#include "tovrin/api/players.hpp"

#include "tovrin/url_encoding.hpp"

#include <cmath>
#include <limits>
#include <string>

namespace tovrin::API {

namespace {

std::string playerPath(std::string_view name) {
    return "players/" + encodePathSegment(name);
}

/// Whole seconds since 1970 with the fraction dropped (towards zero, so -1.9 is -1), held to the
/// range of the service's integers; nothing for an instant that is not a number.
std::optional<std::string> wholeSeconds(Instant instant) {
    const double seconds = std::trunc(secondsSince1970(instant));
    // This test has to come before the bounds: NaN compares false with both and would reach the
    // cast, which is undefined for it.
    if (std::isnan(seconds)) {
        return std::nullopt;
    }
    // Doubles just below 2^63 lie 1024 apart, and the largest 64-bit integer itself would round up
    // to 2^63 as a double. Comparing with that rounded value using ">" would let 2^63 through to a
    // cast that cannot hold it.
    constexpr double highest = 9223372036854774784.0; // the largest double below 2^63
    if (seconds >= highest) {
        return std::to_string(std::numeric_limits<std::int64_t>::max());
    }
    if (seconds <= -highest) {
        return std::to_string(std::numeric_limits<std::int64_t>::min());
    }
    return std::to_string(static_cast<std::int64_t>(seconds));
}

} // namespace

Endpoint<PlayerProfile> player(std::string_view name) {
    return Endpoint<PlayerProfile>(playerPath(name), Method::get).needingNoSignIn();
}

Endpoint<std::vector<PlayerCard>> searchPlayers(std::string_view text, std::int64_t limit) {
    return Endpoint<std::vector<PlayerCard>>(
               "players", Method::get, {{"q", std::string(text)}, {"limit", std::to_string(limit)}})
        .needingNoSignIn();
}

Endpoint<LadderStats> ladder(std::string_view name, const ModeKey& mode) {
    return Endpoint<LadderStats>(playerPath(name) + "/ladders/" + encodePathSegment(mode.rawValue),
                                 Method::get)
        .needingNoSignIn();
}

Endpoint<std::vector<MatchEntry>> matches(std::string_view name, std::optional<ModeKey> mode,
                                          std::optional<Queue> queue, std::optional<Instant> before,
                                          std::int64_t limit) {
    std::vector<QueryItem> query{{"limit", std::to_string(limit)}};
    if (mode) {
        // The text can be moved out because `mode` was taken by value and is not read again.
        query.push_back({"mode", std::move(mode->rawValue)});
    }
    if (queue) {
        query.push_back({"queue", std::string(json::toWire(*queue))});
    }
    if (before) {
        // An instant that is not a number adds no "before", so the call is the same as one without
        // that bound.
        if (auto seconds = wholeSeconds(*before)) {
            query.push_back({"before", std::move(*seconds)});
        }
    }
    return Endpoint<std::vector<MatchEntry>>(playerPath(name) + "/matches", Method::get,
                                             std::move(query))
        .needingNoSignIn();
}

Endpoint<std::vector<EloPoint>> eloHistory(std::string_view name, std::optional<ModeKey> mode,
                                           std::int64_t limit) {
    std::vector<QueryItem> query{{"limit", std::to_string(limit)}};
    if (mode) {
        query.push_back({"mode", std::move(mode->rawValue)});
    }
    return Endpoint<std::vector<EloPoint>>(playerPath(name) + "/elo-history", Method::get,
                                           std::move(query))
        .needingNoSignIn();
}

Endpoint<PlayerTiers> playerTiers(std::string_view name) {
    return Endpoint<PlayerTiers>(playerPath(name) + "/tiers", Method::get).needingNoSignIn();
}

} // namespace tovrin::API
