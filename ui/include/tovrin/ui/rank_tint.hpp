#pragma once

#include "tovrin/models/player_rank.hpp"
#include "tovrin/ui/color.hpp"

#include <cstdint>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// The grey a rank colour text that does not read stands for.
inline constexpr std::uint32_t rankFallbackRGB = 0xAAAAAA;

/// The 24-bit value of a rank's colour text: "#" runs trimmed from both ends, then an unsigned
/// 32-bit hexadecimal number with an optional single "+" or "-" ("-" only before all zeros), of
/// which the low 24 bits count. Anything else reads as `rankFallbackRGB`.
std::uint32_t rankColorValue(std::string_view colour);

/// The colour of a rank whose colour text is `colour`: its value re-coloured each time it is
/// resolved, never brighter than 0.62 in the light style and never darker than 0.72 otherwise.
/// Computed afresh on every call.
inline Color rankTint(std::string_view colour) {
    return Color::rankDerived(rankColorValue(colour));
}

} // namespace tovrin::ui

namespace tovrin {

/// The colour the rank's badge and name are drawn in: the tint of its `color` text.
inline ui::Color tint(const PlayerRank& rank) {
    return ui::rankTint(rank.color);
}

} // namespace tovrin

#pragma GCC visibility pop
