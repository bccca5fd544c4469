#pragma once

#include "hosted_widget.hpp"
#include "tovrin/app/choices.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tovrin::host {

/// How a status bar reads a module's output.
enum class BarFormat {
    waybar,   ///< one JSON object per line: "text", "tooltip", "class"
    i3blocks, ///< full text, short text and colour, one per line
    /// One JSON object per line ("full_text", "short_text", "color"): what i3blocks reads from a
    /// block that stays running (interval=persist, format=json), one line per update.
    i3blocksJSON,
    polybar, ///< one line with the dot in its colour
    text,    ///< the inline line alone
};

/// The formats by the names the command line gives them: waybar, i3blocks, polybar, text.
const app::Choices<BarFormat>& barFormats();
/// The format a bar reads from a module that stays running (--follow): i3blocks's is
/// i3blocksJSON.
BarFormat followedFormat(BarFormat format);

/// A widget's entry as a status bar shows it: the inline line, the medium family's details and
/// the state: "online" (the server reachable, the player on it), "offline" (the server
/// unreachable or no answer from the service; the player offline, banned or unknown) or
/// "unconfigured" (no player name). `stale` marks figures from the response cache, which answered
/// because the service did not; the tooltip then says since when.
struct StatusLine {
    std::string text;
    std::string shortText;
    std::string tooltip;
    std::string state;
    bool stale = false;
};

/// The line of the entry's kind (WidgetKind::statusLine).
StatusLine statusLine(const AnyEntry& entry);

/// For the kinds' lines: a text from the service on one line, cut to shownCharacterLimit
/// characters, as displayText shows it.
std::string outsideText(std::string_view text);
/// For the kinds' lines: marks a line whose figures the response cache answered with, saying in
/// the tooltip since when the service has not answered.
void markStale(StatusLine& line, const std::optional<AnswerOrigin>& origin);

/// The line (or lines) `format` wants, ending in a line break: a stale line has the class "stale"
/// for waybar, its colour dimmed for i3blocks and polybar, and " (cached)" after the plain text.
/// Data from the service is written so
/// that it cannot break the format nor steer the bar: texts as displayText shows them (the
/// tooltip keeps its line breaks, the other texts have spaces for them), each of the service's
/// texts cut to shownCharacterLimit characters, JSON strings escaped, and
/// for polybar, whose "%{…}" tags can run commands, every "%" in the data becomes "％".
std::string formatted(const StatusLine& line, BarFormat format);

} // namespace tovrin::host
