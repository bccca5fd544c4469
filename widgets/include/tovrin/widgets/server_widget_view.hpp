#pragma once

#include "tovrin/ui/color.hpp"
#include "tovrin/ui/view.hpp"
#include "tovrin/widgets/family.hpp"
#include "tovrin/widgets/server_widget.hpp"

#include <string>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin::widgets {

/// Draws one server widget entry for a family: the live player count with its reachability dot on
/// the home screen; a gauge, a line or a two-line block on the lock screen. A pure function of the
/// entry and the family: it makes no requests and adds no padding of its own.
class ServerWidgetView {
public:
    /// `gameServerHost` is the address the medium card shows when there is no status.
    ServerWidgetView(ServerEntry entry, WidgetFamily family,
                     std::string gameServerHost = defaultGameServerHost());

    /// The decimal digits of the player count (1234 stays 1234), or "—" without one.
    std::string countText() const;
    /// `Palette.win` with a player count, `Palette.text3` without.
    ui::Color dotColor() const;
    /// The player count, 0 without one.
    double gaugeValue() const;
    /// The announced player slots when more than 1, else 1.
    double gaugeMaximum() const;

    ui::View body() const;
    operator ui::View() const { return body(); } // NOLINT: a view description is a view

    /// The build's game server host.
    static std::string defaultGameServerHost();

private:
    ui::View card() const;

    ServerEntry entry_;
    WidgetFamily family_;
    std::string gameServerHost_;
};

} // namespace tovrin::widgets

#pragma GCC visibility pop
