#pragma once

// The demo service's standings, as JSON bodies: one board per ladder mode (by its key) and
// "global", each in the ranked queue (by Elo) and the casual one (by wins, without Elo).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::demo {

/// GET leaderboards/{board}?queue=…&limit=…: the first `limit` places; nothing for an unknown
/// board.
std::optional<std::string> leaderboardJSON(std::string_view board, bool ranked, std::size_t limit);

} // namespace tovrin::demo
