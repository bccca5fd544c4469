/*
 * Prints widget timelines as text for a person to read. Both printTimeline overloads hand
 * printEntries a lambda for their kind of entry, so the numbering, the dates and the reload line
 * are shared. Missing values are spelled out in words instead of being left blank.
 */
#include "timeline_printer.hpp"

#include "tovrin/display_text.hpp"

#include <cmath>

namespace tovrin::host {

std::string groupedDecimal(std::int64_t value) {
    std::string text = std::to_string(value);
    const std::size_t firstDigit = value < 0 ? 1 : 0;
    // Commas go in from the right, so the positions still to come stay valid: 1234567 becomes
    // 1234,567 and then 1,234,567. Counting from the first digit keeps a comma from following the
    // minus sign: -123456 becomes -123,456.
    for (std::size_t at = text.size(); at > firstDigit + 3; at -= 3) {
        text.insert(at - 3, 1, ',');
    }
    return text;
}

namespace {

void printStatus(std::ostream& out, const NetworkStatus& status) {
    out << "  online:     ";
    if (status.online) {
        out << groupedDecimal(*status.online) << " players";
        // The maximum is shown only beside a known player count.
        if (status.maxPlayers) {
            out << " of " << groupedDecimal(*status.maxPlayers);
        }
    } else {
        out << "unknown (the server could not be reached)";
    }
    out << "\n  version:    " << (status.version ? displayText(*status.version) : "unknown")
        << "\n  address:    " << displayText(status.address) << ':' << status.port
        << "\n  season:     " << status.season
        << "\n  updated at: " << formatISO8601(status.updatedAt) << '\n';
}

/// Each entry's date and data (by `printData`), then the reload date.
template <class Entry, class PrintData>
void printEntries(std::ostream& out, const widgets::Timeline<Entry>& timeline, Instant answeredAt,
                  PrintData&& printData) {
    std::size_t number = 0;
    for (const auto& entry : timeline.entries) {
        out << "entry " << ++number << " of " << timeline.entries.size() << ", shown from "
            << formatISO8601(entry.date) << '\n';
        printData(entry);
    }
    // The difference is printed as seconds, rounded to the nearest: 899.6 gives 900. It is
    // negative when the reload date lies before the answer.
    const auto wait = std::lround((timeline.reloadAfter - answeredAt).count());
    out << "reload after " << formatISO8601(timeline.reloadAfter) << " (in " << wait << " s)\n";
}

void printPlayer(std::ostream& out, const widgets::PlayerEntry& entry) {
    // The early return leaves out the profile, picture and link lines, which say something only
    // once a name is set.
    if (entry.name.empty()) {
        out << "  no player configured: the widget asks to be edited\n";
        return;
    }
    out << "  name:       " << displayText(entry.name) << '\n';
    if (const auto& profile = entry.profile) {
        const QueueSummary& global = profile->summaryFor(Queue::ranked);
        out << "  rank:       " << displayText(profile->player.rank.displayName) << " (colour "
            << displayText(profile->player.rank.color)
            << ")\n  global Elo: " << (global.elo ? groupedDecimal(*global.elo) : "none")
            << ", place " << (global.place ? "#" + groupedDecimal(*global.place) : "none")
            << "\n  record:     " << groupedDecimal(global.wins) << " wins, "
            << groupedDecimal(global.losses) << " losses\n";
    } else {
        out << "  no profile: the player is unknown or the request failed\n";
    }
    // The picture is tested apart from the profile, so an entry can show one without the other.
    if (entry.head) {
        out << "  head:       " << entry.head->width << " x " << entry.head->height << " pixels\n";
    } else {
        out << "  head:       none (the picture did not arrive or was not an image)\n";
    }
    out << "  tap link:   " << widgets::PlayerWidget::tapLink(entry).value_or("none") << '\n';
}

} // namespace

void printTimeline(std::ostream& out, const widgets::Timeline<widgets::ServerEntry>& timeline,
                   Instant answeredAt) {
    // The lambda may hold `out` by reference because printEntries calls it before returning and
    // does not keep it.
    printEntries(out, timeline, answeredAt, [&](const widgets::ServerEntry& entry) {
        if (entry.status) {
            printStatus(out, *entry.status);
        } else {
            out << "  no status: the request failed and no earlier answer is cached; the widget "
                   "shows a dash\n";
        }
    });
}

void printTimeline(std::ostream& out, const widgets::Timeline<widgets::PlayerEntry>& timeline,
                   Instant answeredAt) {
    printEntries(out, timeline, answeredAt,
                 [&](const widgets::PlayerEntry& entry) { printPlayer(out, entry); });
}

} // namespace tovrin::host
