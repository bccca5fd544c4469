/*
 * Fills in and writes the line a status bar shows. statusLine leaves an entry to its own kind,
 * which can use outsideText and markStale while filling the StatusLine; formatted then runs the
 * write function of a BarFormat, which fits the texts to that bar's syntax. The choices, the
 * default and the help all come from the one formats table, so a row added there reaches the
 * choices and the help.
 */
#include "status_line.hpp"

#include "tovrin/app/json_text.hpp"
#include "tovrin/display_text.hpp"
#include "tovrin/ui/palette.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

namespace tovrin::host {

namespace {

using app::jsonString;

/// The text on one line, as displayText shows it.
std::string oneLine(std::string_view text) {
    // Breaks become spaces before displayText sees them: "a\nb" goes in as "a b".
    std::string out(text);
    for (char& c : out) {
        c = c == '\n' || c == '\r' ? ' ' : c;
    }
    return displayText(out);
}

// polybar takes "%{F-}" and the like as tags, so each percent sign becomes its full-width form:
// "50%" gives "50％". Going byte by byte suits UTF-8, whose multi-byte characters contain no ASCII
// byte.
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
    // Adding 0.5 before the cast rounds to the nearest whole number. A fresh 0.8 gives 204; when
    // stale, over a panel value of 0.2, it is averaged to 0.5 and gives 128.
    const auto channel = [stale](double value, double background) {
        return static_cast<int>((stale ? (value + background) / 2 : value) * 255 + 0.5);
    };
    // Room for "#", two hex digits for each of three channels and the closing null, as long as the
    // channels stay within 0 to 255.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", channel(colour.red, panel.red),
                  channel(colour.green, panel.green), channel(colour.blue, panel.blue));
    return hex;
}

/// "2026-01-01 14:05" in the local time zone.
std::string localMinute(Instant at) {
    // floor keeps times before 1970 in the right second: -0.5 becomes -1, where a cast alone would
    // give 0.
    const auto seconds = static_cast<std::time_t>(std::floor(secondsSince1970(at)));
    std::tm parts{};
    char text[32] = "";
    if (::localtime_r(&seconds, &parts) == nullptr ||
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts) == 0) {
        return formatISO8601(at);
    }
    return text;
}

/// The formats, in the order help and completions name them.
const BarFormat formats[] = {
    {.name = "waybar",
     .help = "for waybar one JSON object per line with \"text\", \"tooltip\" (the medium "
             "family's details) and \"class\" (online, offline, stale or unconfigured)",
     .write =
         [](const StatusLine& line) {
             // The tooltip's lines are its layout.
             return "{\"text\":" + jsonString(oneLine(line.text)) +
                    ",\"tooltip\":" + jsonString(displayText(line.tooltip, {.lineFeeds = true})) +
                    ",\"class\":" + jsonString(line.stale ? "stale" : line.state) + "}\n";
         }},
    {.name = "i3blocks",
     .help = "for i3blocks the full text, the short text and a colour on three lines (with "
             "--follow one JSON object per line, for a block with interval=persist and "
             "format=json)",
     .write =
         [](const StatusLine& line) {
             // The lines are told apart by position, so a break inside either text would push the
             // colour off the third line.
             return oneLine(line.text) + "\n" + oneLine(line.shortText) + "\n" +
                    stateColour(line.state, line.stale) + "\n";
         },
     .writeFollowed =
         [](const StatusLine& line) {
             return "{\"full_text\":" + jsonString(oneLine(line.text)) +
                    ",\"short_text\":" + jsonString(oneLine(line.shortText)) +
                    ",\"color\":" + jsonString(stateColour(line.state, line.stale)) + "}\n";
         }},
    {.name = "polybar",
     .help = "for polybar one line with the dot in its colour",
     .write =
         [](const StatusLine& line) {
             const std::string colour = stateColour(line.state, line.stale);
             // Stale figures are dimmed whole, the dot and the line.
             return line.stale
                        ? "%{F" + colour + "}● " + withoutTags(oneLine(line.text)) + "%{F-}\n"
                        : "%{F" + colour + "}●%{F-} " + withoutTags(oneLine(line.text)) + "\n";
         }},
    {.name = "text",
     .help = "text (the default) the line alone",
     .write =
         [](const StatusLine& line) {
             return oneLine(line.text) + (line.stale ? " (cached)" : "") + "\n";
         }},
};

} // namespace

std::string outsideText(std::string_view text) {
    return oneLine(truncatedToCharacters(text, shownCharacterLimit));
}

void markStale(StatusLine& line, const std::optional<AnswerOrigin>& origin) {
    // An entry with no origin or a fresh one stays as it is. The stale flag later changes waybar's
    // class, the colour and the text format's ending.
    if (origin && origin->isCached()) {
        line.stale = true;
        line.tooltip += "\nfrom the cache: no answer from the service since " +
                        (origin->cachedAt ? localMinute(*origin->cachedAt) : "unknown");
    }
}

StatusLine statusLine(const AnyEntry& entry) {
    // The lambda gets the entry's own kind as a type, so a new kind needs only its statusLine and
    // no case here.
    return visitEntry(entry,
                      []<class Kind>(std::type_identity<Kind>, const typename Kind::Entry& one) {
                          return Kind::statusLine(one);
                      });
}

const app::Choices<BarFormat>& barFormats() {
    static const app::Choices<BarFormat> choices([] {
        std::vector<std::pair<std::string, BarFormat>> values;
        for (const BarFormat& format : formats) {
            values.emplace_back(std::string(format.name), format);
        }
        return values;
    }());
    return choices;
}

const BarFormat& defaultBarFormat() {
    // The result is used without a check, so formats must keep a row named "text".
    return *std::ranges::find(formats, std::string_view("text"), &BarFormat::name);
}

std::string barFormatsHelp() {
    std::string help;
    for (const BarFormat& format : formats) {
        help += std::string(help.empty() ? "" : "; ") + std::string(format.help);
    }
    return help;
}

BarFormat followedFormat(const BarFormat& format) {
    BarFormat followed = format;
    // Formats without a writeFollowed keep write, which already gives one line per update. After
    // this swap, formatted works the same whether following or not.
    followed.write = format.writeFollowed != nullptr ? format.writeFollowed : format.write;
    return followed;
}

std::string formatted(const StatusLine& line, const BarFormat& format) {
    return format.write(line);
}

} // namespace tovrin::host
