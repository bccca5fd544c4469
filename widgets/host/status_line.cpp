/*
 * Turns a widget's entry into the text a status bar reads. statusLine picks the builder for the
 * entry's kind, which fills a StatusLine; formatted then writes that in the bar's own syntax.
 * Texts from the service are cut and put on one line while the StatusLine is built, and formatted
 * escapes the finished texts as its format needs. markStale flags figures that came from the
 * cache, and formatted shows the flag as a class, a dimmed colour or a suffix.
 */
#include "status_line.hpp"

#include "tovrin/app/json_text.hpp"
#include "tovrin/display_text.hpp"
#include "tovrin/ui/palette.hpp"
#include "tovrin/widgets/play_control.hpp"
#include "tovrin/widgets/player_widget_view.hpp"
#include "tovrin/widgets/server_widget_view.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace tovrin::host {

namespace {

using app::jsonString;

/// The text on one line, as displayText shows it.
std::string oneLine(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Line breaks become spaces one for one, so "a\r\nb" goes on with two spaces. A break left
        // in would split the text in a format that gives each line its own meaning.
        c = c == '\n' || c == '\r' ? ' ' : c;
    }
    return displayText(out);
}

/// A text from the service on one line, cut as displayBoundedText cuts it.
std::string outsideText(std::string_view text) {
    // Cutting comes first, so the limit counts the characters of the service's text, not what
    // displayText makes of them.
    return oneLine(truncatedToCharacters(text, shownCharacterLimit));
}

// Going byte by byte holds for UTF-8, where no byte of a longer character equals '%'. The text can
// grow, since the full-width sign takes three bytes: "50%" goes from three bytes to five.
std::string withoutTags(std::string_view text) {
    std::string out;
    for (const char c : text) {
        out += c == '%' ? std::string("％") : std::string(1, c);
    }
    return out;
}

/// The dot's colour as a status bar on a dark panel shows it; halfway to the panel's background
/// for stale figures.
std::string stateColour(std::string_view state, bool stale) {
    const ui::RGBA colour = (state == "online" ? ui::Palette::win : ui::Palette::text3)
                                .resolve(ui::InterfaceStyle::dark);
    const ui::RGBA panel = ui::Palette::background.resolve(ui::InterfaceStyle::dark);
    const auto channel = [stale](double value, double background) {
        // Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128,
        // written as 80. A stale value is averaged with the panel first, so 1.0 over 0.0 also ends
        // as 80.
        return static_cast<int>((stale ? (value + background) / 2 : value) * 255 + 0.5);
    };
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", channel(colour.red, panel.red),
                  channel(colour.green, panel.green), channel(colour.blue, panel.blue));
    return hex;
}

/// "2026-01-01 14:05" in the local time zone.
std::string localMinute(Instant at) {
    // With floor, an instant before 1970 belongs to the second it falls in: -0.5 gives -1, where a
    // plain cast would give 0.
    const auto seconds = static_cast<std::time_t>(std::floor(secondsSince1970(at)));
    std::tm parts{};
    char text[32] = "";
    // strftime answers 0 when the text does not fit; this and a failed conversion fall back to the
    // ISO form.
    if (::localtime_r(&seconds, &parts) == nullptr ||
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts) == 0) {
        return formatISO8601(at);
    }
    return text;
}

/// Marks a line whose figures the response cache answered with, saying since when the service has
/// not answered.
void markStale(StatusLine& line, const std::optional<AnswerOrigin>& origin) {
    if (origin && origin->isCached()) {
        line.stale = true;
        // The note goes at the end, so callers finish the rest of the tooltip before they call
        // this.
        line.tooltip += "\nfrom the cache: no answer from the service since " +
                        (origin->cachedAt ? localMinute(*origin->cachedAt) : "unknown");
    }
}

StatusLine serverLine(const widgets::ServerEntry& server) {
    const widgets::ServerWidgetView view(server, widgets::WidgetFamily::accessoryInline);
    // A missing answer and an unreachable server both count as offline in the bar; the tooltip
    // tells them apart.
    const bool reachable = server.status && server.status->isReachable();
    StatusLine line;
    line.state = reachable ? "online" : "offline";
    line.text = reachable ? "Tovrin · " + view.countText() + " online" : "Tovrin · offline";
    line.shortText = reachable ? view.countText() : "offline";
    line.tooltip = !server.status ? "no answer from the service"
                   : reachable    ? view.countText() + " online now"
                                  : "the server is offline";
    // The tooltip's line breaks are its own: the service's texts are put on one line each.
    if (server.status && server.status->version) {
        line.tooltip += "\nversion " + outsideText(*server.status->version);
    }
    line.tooltip += "\n" + (server.status ? outsideText(server.status->address)
                                          : widgets::ServerWidgetView::defaultGameServerHost());
    markStale(line, server.origin);
    return line;
}

/// Whether the profile says the player is on the server now; a banned player never is.
bool isOnServer(const widgets::PlayerEntry& player) {
    return player.profile && !player.profile->player.banned &&
           player.profile->presence.online.value_or(false);
}

/// The player's presence as the profile gives it, or why there is none.
std::string_view presenceText(const widgets::PlayerEntry& player) {
    if (!player.profile) {
        // An origin without a profile is read as an answer that did come but held no such player.
        return player.origin ? "the service knows no such player" : "no answer from the service";
    }
    if (player.profile->player.banned) {
        return "banned";
    }
    const std::optional<bool> online = player.profile->presence.online;
    return !online ? "presence unknown" : *online ? "online now" : "offline";
}

StatusLine playerLine(const widgets::PlayerEntry& player) {
    if (player.name.empty()) {
        return {"Tovrin · no player", "—", "Edit the widget and enter a player name.",
                "unconfigured"};
    }
    const widgets::PlayerWidgetView view(player, widgets::WidgetFamily::systemMedium);
    const std::string name = outsideText(player.name);
    StatusLine line;
    line.text = name + " · Elo " + view.eloText() + " · " + view.placeText();
    line.shortText = view.eloText();
    line.state = isOnServer(player) ? "online" : "offline";
    line.tooltip = name + "\nElo " + view.eloText() + "\n" + view.placeText();
    if (const auto record = view.recordText()) {
        line.tooltip += " " + *record;
    }
    line.tooltip += "\n" + std::string(presenceText(player));
    markStale(line, player.origin);
    return line;
}

} // namespace

const app::Choices<BarFormat>& barFormats() {
    // i3blocksJSON has no name in this table; followedFormat leads to it.
    static const app::Choices<BarFormat> formats({{"waybar", BarFormat::waybar},
                                                  {"i3blocks", BarFormat::i3blocks},
                                                  {"polybar", BarFormat::polybar},
                                                  {"text", BarFormat::text}});
    return formats;
}

BarFormat followedFormat(BarFormat format) {
    // The plain i3blocks form spreads a status over three lines. As JSON it takes one, so a run of
    // updates can be read line by line.
    return format == BarFormat::i3blocks ? BarFormat::i3blocksJSON : format;
}

StatusLine statusLine(const AnyEntry& entry) {
    if (const auto* server = std::get_if<widgets::ServerEntry>(&entry)) {
        return serverLine(*server);
    }
    if (const auto* player = std::get_if<widgets::PlayerEntry>(&entry)) {
        return playerLine(*player);
    }
    // The other two alternatives are ruled out by now, so std::get finds PlayEntry. A type added
    // to AnyEntry without a branch above would throw std::bad_variant_access here.
    return {"▶ Play Tovrin", "▶", std::get<PlayEntry>(entry).link, "online"};
}

std::string formatted(const StatusLine& line, BarFormat format) {
    const std::string colour = stateColour(line.state, line.stale);
    switch (format) {
    case BarFormat::waybar:
        // The tooltip's lines are its layout.
        return "{\"text\":" + jsonString(oneLine(line.text)) +
               ",\"tooltip\":" + jsonString(displayText(line.tooltip, {.lineFeeds = true})) +
               ",\"class\":" + jsonString(line.stale ? "stale" : line.state) + "}\n";
    case BarFormat::i3blocks:
        return oneLine(line.text) + "\n" + oneLine(line.shortText) + "\n" + colour + "\n";
    case BarFormat::i3blocksJSON:
        return "{\"full_text\":" + jsonString(oneLine(line.text)) +
               ",\"short_text\":" + jsonString(oneLine(line.shortText)) +
               ",\"color\":" + jsonString(colour) + "}\n";
    // withoutTags wraps the data alone; around the whole line it would also disable the colour
    // tags built here.
    case BarFormat::polybar:
        // Stale figures are dimmed whole, the dot and the line.
        return line.stale ? "%{F" + colour + "}● " + withoutTags(oneLine(line.text)) + "%{F-}\n"
                          : "%{F" + colour + "}●%{F-} " + withoutTags(oneLine(line.text)) + "\n";
    // Leaves the switch for the plain line below, where staleness shows as a suffix: "Tovrin ·
    // offline (cached)".
    case BarFormat::text:
        break;
    }
    return oneLine(line.text) + (line.stale ? " (cached)" : "") + "\n";
}

} // namespace tovrin::host
