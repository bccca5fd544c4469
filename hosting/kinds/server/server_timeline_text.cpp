/*
 * Writes a server entry as text for people and as a JSON object. Both accept an entry without a
 * status: the text then stops after one explaining line, and the object holds only its date.
 */
#include "kinds/server/server_kind.hpp"
#include "timeline_printer.hpp"
#include "tovrin/display_text.hpp"

namespace tovrin::host {

using app::groupedCount;

void ServerKind::describe(std::ostream& out, const Entry& entry, Instant answeredAt) {
    if (!entry.status) {
        out << "  No status: the request failed and no earlier answer is cached; the widget "
               "shows a dash\n";
        return;
    }
    const NetworkStatus& status = *entry.status;
    std::string online = "unknown (the server could not be reached)";
    // A count of 12 with a limit of 100 reads "12 players of 100". A limit without a count is left
    // out, and the text stays at unknown.
    if (status.online) {
        online = groupedCount(*status.online) + " players";
        if (status.maxPlayers) {
            online += " of " + groupedCount(*status.maxPlayers);
        }
    }
    printLine(out, "Online", online);
    printLine(out, "Version", status.version ? displayBoundedText(*status.version) : "unknown");
    printLine(out, "Address",
              displayBoundedText(status.address) + ':' + std::to_string(status.port));
    printLine(out, "Season", std::to_string(status.season));
    printLine(out, "Updated at", app::detailedDate(status.updatedAt, answeredAt));
}

std::optional<std::string> ServerKind::entryJSON(const Entry& entry) {
    JSONObject object;
    object.date("date", entry.date);
    if (entry.status) {
        object.raw("status", json::encode(*entry.status, isoDates));
    }
    return object.done();
}

} // namespace tovrin::host
