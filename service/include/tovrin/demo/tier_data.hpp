#pragma once

// The demo service's tier-testing programme, as JSON bodies: placements of about a quarter of the
// population on the ladder modes' boards, for the pc and pe platform groups, with the tests that
// placed them and a few tests still waiting for review. The same on every run.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::demo {

/// Whether `text` is "pc" or "pe".
bool isTierPlatform(std::string_view text);

/// GET players/{name}/tiers: the player's placements and tests; nothing for an unknown player.
std::optional<std::string> playerTiersJSON(std::string_view name);

/// GET tiers?board=…&platform=…: one board by level; nothing for a mode without a board.
std::optional<std::string> tierBoardJSON(std::string_view board, std::string_view platform);

/// GET tiers/overall?platform=…&limit=…: the platform's overall standings by points.
std::string tierOverallJSON(std::string_view platform, std::size_t limit);

} // namespace tovrin::demo
