#pragma once

#include "hosted_widget.hpp"
#include "tovrin/app/choices.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tovrin::host {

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

/// A way a status bar reads a module's output, declared once: its name on the command line
/// (`--format NAME`), what `bar --help` says it prints, and its writer, which gives the line (or
/// lines) ending in a line break. A bar that keeps the module running (--follow) may read another
/// form, written by writeFollowed.
struct BarFormat {
    using Writer = std::string (*)(const StatusLine& line);
    std::string_view name;
    std::string_view help;
    Writer write;
    Writer writeFollowed = nullptr;

    bool operator==(const BarFormat&) const = default;
};

/// The formats by the names the command line gives them: waybar, i3blocks, polybar, text.
const app::Choices<BarFormat>& barFormats();
/// The format when none is given: text.
const BarFormat& defaultBarFormat();
/// What `bar --help` says each format prints, one after another ("for waybar …; …; text (the
/// default) the line alone").
std::string barFormatsHelp();
/// The format a bar reads from a module that stays running (--follow): for i3blocks one JSON
/// object per line.
BarFormat followedFormat(const BarFormat& format);

/// The line (or lines) `format` wants, ending in a line break: a stale line has the class "stale"
/// for waybar, its colour dimmed for i3blocks and polybar, and " (cached)" after the plain text.
/// Data from the service is written so
/// that it cannot break the format nor steer the bar: texts as displayText shows them (the
/// tooltip keeps its line breaks, the other texts have spaces for them), each of the service's
/// texts cut to shownCharacterLimit characters, JSON strings escaped, and
/// for polybar, whose "%{…}" tags can run commands, every "%" in the data becomes "％".
std::string formatted(const StatusLine& line, const BarFormat& format);

} // namespace tovrin::host
