#pragma once

#include "tovrin/ui/color.hpp"
#include "tovrin/ui/view.hpp"
#include "tovrin/widgets/family.hpp"
#include "tovrin/widgets/player_widget.hpp"

#include <optional>
#include <string>

#pragma GCC visibility push(default)

namespace tovrin::widgets {

/// Draws one player widget entry for a family: the player's head, name in the rank's colour,
/// ranked Elo, place and record; the prompt to edit the widget when no player is configured. A
/// pure function of the entry and the family that adds no padding of its own.
class PlayerWidgetView {
public:
    PlayerWidgetView(PlayerEntry entry, WidgetFamily family);

    /// The ranked Elo's digits, or "—" without a profile or an Elo.
    std::string eloText() const;
    /// "#" and the ranked place's digits, or "—" without a profile or a place.
    std::string placeText() const;
    /// "12W 3L" from the ranked wins and losses; only with a profile.
    std::optional<std::string> recordText() const;
    /// The tint of the player's rank with a profile, `Palette.text` without.
    ui::Color nameColor() const;

    ui::View body() const;
    operator ui::View() const { return body(); } // NOLINT: a view description is a view

private:
    ui::View card() const;
    ui::View rectangular() const;

    PlayerEntry entry_;
    WidgetFamily family_;
};

} // namespace tovrin::widgets

#pragma GCC visibility pop
