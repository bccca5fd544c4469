#include "status_line.hpp"

#include "tovrin/app/json_text.hpp"
#include "tovrin/display_text.hpp"
#include "tovrin/ui/palette.hpp"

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

/// The dot's colour as a status bar on a dark panel shows it; halfway to the panel's background
/// for stale figures.
std::string stateColour(std::string_view state, bool stale) {
    const ui::RGBA colour = (state == "online" ? ui::Palette::win : ui::Palette::text3)
                                .resolve(ui::InterfaceStyle::dark);
    const ui::RGBA panel = ui::Palette::background.resolve(ui::InterfaceStyle::dark);
    const auto channel = [stale](double value, double background) {
        return static_cast<int>((stale ? (value + background) / 2 : value) * 255 + 0.5);
    };
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", channel(colour.red, panel.red),
                  channel(colour.green, panel.green), channel(colour.blue, panel.blue));
    return hex;
}

/// "2026-01-01 14:05" in the local time zone.
std::string localMinute(Instant at) {
    const auto seconds = static_cast<std::time_t>(std::floor(secondsSince1970(at)));
    std::tm parts{};
    char text[32] = "";
    if (::localtime_r(&seconds, &parts) == nullptr ||
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts) == 0) {
        return formatISO8601(at);
    }
    return text;
}

} // namespace

std::string outsideText(std::string_view text) {
    return oneLine(truncatedToCharacters(text, shownCharacterLimit));
}

void markStale(StatusLine& line, const std::optional<AnswerOrigin>& origin) {
    if (origin && origin->isCached()) {
        line.stale = true;
        line.tooltip += "\nfrom the cache: no answer from the service since " +
                        (origin->cachedAt ? localMinute(*origin->cachedAt) : "unknown");
    }
}

const app::Choices<BarFormat>& barFormats() {
    static const app::Choices<BarFormat> formats({{"waybar", BarFormat::waybar},
                                                  {"i3blocks", BarFormat::i3blocks},
                                                  {"polybar", BarFormat::polybar},
                                                  {"text", BarFormat::text}});
    return formats;
}

BarFormat followedFormat(BarFormat format) {
    return format == BarFormat::i3blocks ? BarFormat::i3blocksJSON : format;
}

StatusLine statusLine(const AnyEntry& entry) {
    return visitEntry(entry,
                      []<class Kind>(std::type_identity<Kind>, const typename Kind::Entry& one) {
                          return Kind::statusLine(one);
                      });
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
    case BarFormat::polybar:
        // Stale figures are dimmed whole, the dot and the line.
        return line.stale ? "%{F" + colour + "}● " + withoutTags(oneLine(line.text)) + "%{F-}\n"
                          : "%{F" + colour + "}●%{F-} " + withoutTags(oneLine(line.text)) + "\n";
    case BarFormat::text:
        break;
    }
    return oneLine(line.text) + (line.stale ? " (cached)" : "") + "\n";
}

} // namespace tovrin::host
