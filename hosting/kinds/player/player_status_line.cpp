#include "kinds/player/player_kind.hpp"
#include "status_line.hpp"
#include "tovrin/widgets/player_widget_view.hpp"

namespace tovrin::host {

namespace {

/// Whether the profile says the player is on the server now; a banned player never is.
bool isOnServer(const widgets::PlayerEntry& player) {
    return player.profile && !player.profile->player.banned &&
           player.profile->presence.online.value_or(false);
}

/// The player's presence as the profile gives it, or why there is none.
std::string_view presenceText(const widgets::PlayerEntry& player) {
    if (!player.profile) {
        return player.origin ? "the service knows no such player" : "no answer from the service";
    }
    if (player.profile->player.banned) {
        return "banned";
    }
    const std::optional<bool> online = player.profile->presence.online;
    return !online ? "presence unknown" : *online ? "online now" : "offline";
}

} // namespace

StatusLine PlayerKind::statusLine(const Entry& player) {
    if (player.name.empty()) {
        return {"Tovrin · no player", "—", "Edit the widget and enter a player name.",
                "unconfigured"};
    }
    const widgets::PlayerWidgetView view(player, widgets::WidgetFamily::systemMedium);
    const std::string shown = outsideText(player.name);
    StatusLine line;
    line.text = shown + " · Elo " + view.eloText() + " · " + view.placeText();
    line.shortText = view.eloText();
    line.state = isOnServer(player) ? "online" : "offline";
    line.tooltip = shown + "\nElo " + view.eloText() + "\n" + view.placeText();
    if (const auto record = view.recordText()) {
        line.tooltip += " " + *record;
    }
    line.tooltip += "\n" + std::string(presenceText(player));
    markStale(line, player.origin);
    return line;
}

} // namespace tovrin::host
