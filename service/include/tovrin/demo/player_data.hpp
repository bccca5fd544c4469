#pragma once

// The demo service's answers about players, as JSON bodies. A population of 3,000 players is
// grown from fixed seeds, so every answer is the same on every run; only what depends on the
// moment asked for (who is online, when a player was last seen, which matches have ended) follows
// `nowSeconds`. Unknown players give nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tovrin::demo {

/// A few players with hand-picked traits that tests and examples can rely on, "Steve" first: every
/// section of his profile is filled. "Pixel Knight" has a space in his name and hides whether he is
/// online, "Griefer42" is banned and "Newcomer" has played nothing yet.
std::span<const std::string_view> featuredPlayerNames();

/// Whether a player is called `name`, compared without regard to ASCII case.
bool playerExists(std::string_view name);

/// GET players/{name}: the player's profile. Names are compared without regard to ASCII case; the
/// profile spells the name the player's own way.
std::optional<std::string> playerProfileJSON(std::string_view name, std::int64_t nowSeconds);

/// GET players/{name}/ladders/{mode}: the player in one ladder; nothing for an unknown player or a
/// mode without a ladder.
std::optional<std::string> ladderStatsJSON(std::string_view name, std::string_view mode);

/// GET players?q=…&limit=…: cards of the players whose names contain `query` (ASCII case
/// ignored), those that begin with it first, at most `limit`.
std::string playerSearchJSON(std::string_view query, std::size_t limit);

/// GET players/{name}/elo-history: the Elo after each of the player's ranked matches, newest first,
/// at most `limit`, in one mode when `mode` is given.
std::optional<std::string> eloHistoryJSON(std::string_view name,
                                          const std::optional<std::string>& mode, std::size_t limit,
                                          std::int64_t nowSeconds);

} // namespace tovrin::demo
