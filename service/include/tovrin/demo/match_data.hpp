#pragma once

// The demo service's answers about matches, as JSON bodies. Matches are played in rounds of five
// minutes since 2024-01-01 and kept for thirty days; a match's figures are grown from its
// identifier, so the same match reads the same in every answer and on every run.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::demo {

struct MatchQuery {
    std::size_t limit = 20;
    /// Only matches in this mode.
    std::optional<std::string> mode{};
    /// Only ranked (true) or only casual (false) matches.
    std::optional<bool> ranked{};
    /// Only matches that ended strictly before this, in seconds since 1970.
    std::optional<std::int64_t> before{};
};

/// GET players/{name}/matches: the player's matches ended by `nowSeconds`, newest first, each seen
/// from the player (own side, opponents, allies); nothing for an unknown player.
std::optional<std::string> matchListJSON(std::string_view name, const MatchQuery& query,
                                         std::int64_t nowSeconds);

/// GET matches/{id}: the match with every participant; nothing when no such match has ended by
/// `nowSeconds` or it is older than thirty days.
std::optional<std::string> matchDetailJSON(std::int64_t id, std::int64_t nowSeconds);

} // namespace tovrin::demo
