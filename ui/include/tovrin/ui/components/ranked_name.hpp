#pragma once

#include "tovrin/ui/view.hpp"

#include <concepts>
#include <string>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// A rank record as the kit reads it: its colour text (`PlayerRank::color`).
template <class Rank>
concept RankWithColor = requires(const Rank& rank) {
    { rank.color } -> std::convertible_to<std::string_view>;
};

/// A player's name, verbatim, in the tint of the player's rank (`rankTint`), on one line. The font
/// is the surroundings'.
class RankedName {
public:
    /// `rankColor` is the rank's colour text, as the service sends it.
    RankedName(std::string name, std::string_view rankColor);
    /// From a player's rank record (`PlayerRank`): only its `color` is read.
    template <RankWithColor Rank>
    RankedName(std::string name, const Rank& rank) : RankedName(std::move(name), rank.color) {}

    View body() const;
    operator View() const { return body(); } // NOLINT: a component is a view

    const std::string& name() const { return name_; }
    const std::string& rankColor() const { return rankColor_; }

private:
    std::string name_;
    std::string rankColor_;
};

} // namespace tovrin::ui

#pragma GCC visibility pop
