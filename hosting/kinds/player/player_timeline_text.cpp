/*
 * Writes a player entry in two forms: labelled lines for people and a JSON object for programs.
 * They treat missing parts differently: the text says what is missing, while the JSON leaves the
 * key out. The text also passes names, rank and link through displayBoundedText, which the JSON
 * does not.
 */
#include "kinds/player/player_kind.hpp"
#include "timeline_printer.hpp"
#include "tovrin/display_text.hpp"

namespace tovrin::host {

using app::groupedCount;

void PlayerKind::describe(std::ostream& out, const Entry& entry, Instant) {
    // An empty name ends the description here, without profile, head or link lines.
    if (entry.name.empty()) {
        out << "  No player configured: the widget asks to be edited\n";
        return;
    }
    printLine(out, "Name", displayBoundedText(entry.name));
    if (const auto& profile = entry.profile) {
        const QueueSummary& global = profile->summaryFor(Queue::ranked);
        printLine(out, "Rank",
                  displayBoundedText(profile->player.rank.displayName) + " (colour " +
                      displayBoundedText(profile->player.rank.color) + ')');
        // Elo and place can be missing independently of each other; with neither, the value reads
        // "none, place none".
        printLine(out, "Global Elo",
                  (global.elo ? groupedCount(*global.elo) : "none") + ", place " +
                      (global.place ? "#" + groupedCount(*global.place) : "none"));
        printLine(out, "Record",
                  groupedCount(global.wins) + " wins, " + groupedCount(global.losses) + " losses");
    } else {
        printLine(out, "Profile", "none: the player is unknown or the request failed");
    }
    printLine(out, "Head",
              entry.head ? std::to_string(entry.head->width) + " x " +
                               std::to_string(entry.head->height) + " pixels"
                         : "none (the picture did not arrive or was not an image)");
    // The link spells the service's name out, so it is cut as the name is.
    printLine(out, "Tap link",
              displayBoundedText(widgets::PlayerWidget::tapLink(entry).value_or("none")));
}

std::optional<std::string> PlayerKind::entryJSON(const Entry& entry) {
    JSONObject object;
    object.date("date", entry.date).text("name", entry.name);
    if (entry.profile) {
        // raw is given values that are JSON already, such as this encoded profile, while plain
        // strings like the name go through text.
        object.raw("profile", json::encode(*entry.profile, isoDates));
    }
    if (entry.head) {
        // Only the head's size is written, not its pixels.
        object.raw("head", JSONObject()
                               .raw("width", std::to_string(entry.head->width))
                               .raw("height", std::to_string(entry.head->height))
                               .done());
    }
    if (const auto link = widgets::PlayerWidget::tapLink(entry)) {
        object.text("tapLink", *link);
    }
    return object.done();
}

} // namespace tovrin::host
