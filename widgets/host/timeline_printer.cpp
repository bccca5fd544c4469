#include "timeline_printer.hpp"

#include <cmath>

namespace tovrin::host {

std::string groupedDecimal(std::int64_t value) {
    std::string text = std::to_string(value);
    const std::size_t firstDigit = value < 0 ? 1 : 0;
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
        if (status.maxPlayers) {
            out << " of " << groupedDecimal(*status.maxPlayers);
        }
    } else {
        out << "unknown (the server could not be reached)";
    }
    out << "\n  version:    " << status.version.value_or("unknown")
        << "\n  address:    " << status.address << ':' << status.port
        << "\n  season:     " << status.season
        << "\n  updated at: " << formatISO8601(status.updatedAt) << '\n';
}

} // namespace

void printTimeline(std::ostream& out, const widgets::Timeline<widgets::ServerEntry>& timeline,
                   Instant answeredAt) {
    std::size_t number = 0;
    for (const auto& entry : timeline.entries) {
        out << "entry " << ++number << " of " << timeline.entries.size() << ", shown from "
            << formatISO8601(entry.date) << '\n';
        if (entry.status) {
            printStatus(out, *entry.status);
        } else {
            out << "  no status: the request failed and no earlier answer is cached; the widget "
                   "shows a dash\n";
        }
    }
    const auto wait = std::lround((timeline.reloadAfter - answeredAt).count());
    out << "reload after " << formatISO8601(timeline.reloadAfter) << " (in " << wait << " s)\n";
}

} // namespace tovrin::host
