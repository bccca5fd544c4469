#include "status_line.hpp"

#include "tovrin/app/json_text.hpp"
#include "tovrin/display_text.hpp"
#include "tovrin/ui/palette.hpp"
#include "tovrin/widgets/play_control.hpp"
#include "tovrin/widgets/player_widget_view.hpp"
#include "tovrin/widgets/server_widget_view.hpp"

#include <cstdio>

namespace tovrin::host {

namespace {

using app::jsonString;

/// The text on one line, as displayText shows it.
std::string oneLine(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = c == '\n' || c == '\r' ? ' ' : c;
    }
    return displayText(out);
}

std::string withoutTags(std::string_view text) {
    std::string out;
    for (const char c : text) {
        out += c == '%' ? std::string("％") : std::string(1, c);
    }
    return out;
}

/// The dot's colour as a status bar on a dark panel shows it.
std::string stateColour(std::string_view state) {
    const ui::RGBA colour = (state == "online" ? ui::Palette::win : ui::Palette::text3)
                                .resolve(ui::InterfaceStyle::dark);
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", static_cast<int>(colour.red * 255 + 0.5),
                  static_cast<int>(colour.green * 255 + 0.5),
                  static_cast<int>(colour.blue * 255 + 0.5));
    return hex;
}

} // namespace

std::optional<BarFormat> barFormatNamed(std::string_view name) {
    if (name == "waybar") {
        return BarFormat::waybar;
    }
    if (name == "i3blocks") {
        return BarFormat::i3blocks;
    }
    if (name == "polybar") {
        return BarFormat::polybar;
    }
    if (name == "text") {
        return BarFormat::text;
    }
    return std::nullopt;
}

StatusLine statusLine(const AnyEntry& entry) {
    using widgets::WidgetFamily;
    if (const auto* server = std::get_if<widgets::ServerEntry>(&entry)) {
        const widgets::ServerWidgetView view(*server, WidgetFamily::accessoryInline);
        StatusLine line;
        line.text = "Tovrin · " + view.countText() + " online";
        line.shortText = view.countText();
        line.state = server->status && server->status->online ? "online" : "offline";
        line.tooltip = view.countText() + " online now";
        // The tooltip's line breaks are its own: the service's texts are put on one line each.
        if (server->status && server->status->version) {
            line.tooltip += "\nversion " + oneLine(*server->status->version);
        }
        line.tooltip +=
            "\n" + (server->status ? oneLine(server->status->address)
                                   : widgets::ServerWidgetView::defaultGameServerHost());
        return line;
    }
    if (const auto* player = std::get_if<widgets::PlayerEntry>(&entry)) {
        if (player->name.empty()) {
            return {"Tovrin · no player", "—", "Edit the widget and enter a player name.",
                    "unconfigured"};
        }
        const widgets::PlayerWidgetView view(*player, WidgetFamily::systemMedium);
        const std::string name = oneLine(player->name);
        StatusLine line;
        line.text = name + " · Elo " + view.eloText() + " · " + view.placeText();
        line.shortText = view.eloText();
        line.state = player->profile ? "online" : "offline";
        line.tooltip = name + "\nElo " + view.eloText() + "\n" + view.placeText();
        if (const auto record = view.recordText()) {
            line.tooltip += " " + *record;
        }
        return line;
    }
    return {"▶ Play Tovrin", "▶", std::get<PlayEntry>(entry).link, "online"};
}

std::string formatted(const StatusLine& line, BarFormat format) {
    switch (format) {
    case BarFormat::waybar:
        // The tooltip's lines are its layout.
        return "{\"text\":" + jsonString(oneLine(line.text)) +
               ",\"tooltip\":" + jsonString(displayText(line.tooltip, {.lineFeeds = true})) +
               ",\"class\":" + jsonString(line.state) + "}\n";
    case BarFormat::i3blocks:
        return oneLine(line.text) + "\n" + oneLine(line.shortText) + "\n" +
               stateColour(line.state) + "\n";
    case BarFormat::polybar:
        return "%{F" + stateColour(line.state) + "}●%{F-} " + withoutTags(oneLine(line.text)) +
               "\n";
    case BarFormat::text:
        return oneLine(line.text) + "\n";
    }
    return oneLine(line.text) + "\n";
}

} // namespace tovrin::host
