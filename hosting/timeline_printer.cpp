#include "timeline_printer.hpp"

#include "tovrin/app/readable.hpp"
#include "tovrin/display_text.hpp"
#include "tovrin/json/codec.hpp"

namespace tovrin::host {

namespace {

using app::groupedCount;

/// "  Key         value" with the keys of an entry in one column.
void printLine(std::ostream& out, std::string_view key, std::string_view value) {
    constexpr std::size_t keyColumn = 12;
    out << "  " << key << std::string(keyColumn - key.size(), ' ') << value << '\n';
}

void printStatus(std::ostream& out, const NetworkStatus& status, Instant now) {
    std::string online = "unknown (the server could not be reached)";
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
    printLine(out, "Updated at", app::detailedDate(status.updatedAt, now));
}

/// Each entry's date and data (by `printData`), then the reload date.
template <class Entry, class PrintData>
void printEntries(std::ostream& out, const widgets::Timeline<Entry>& timeline, Instant answeredAt,
                  PrintData&& printData) {
    std::size_t number = 0;
    for (const auto& entry : timeline.entries) {
        out << "Entry " << ++number << " of " << timeline.entries.size() << ", shown from "
            << app::detailedDate(entry.date, answeredAt) << '\n';
        printData(entry);
    }
    out << "Reload after " << app::detailedDate(timeline.reloadAfter, answeredAt) << '\n';
}

void printPlayer(std::ostream& out, const widgets::PlayerEntry& entry) {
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

/// Builds a JSON object member by member; it fails as a whole when any value cannot be written.
class JSONObject {
public:
    /// A member whose value is JSON already.
    JSONObject& raw(std::string_view key, std::optional<std::string> json) {
        if (!json) {
            failed_ = true;
            return *this;
        }
        text_ += (text_.size() > 1 ? "," : "") + *json::encodeText(key) + ':' + *json;
        return *this;
    }
    JSONObject& text(std::string_view key, std::string_view value) {
        return raw(key, json::encodeText(value));
    }
    JSONObject& date(std::string_view key, Instant value) {
        return raw(key,
                   isWithinCalendar(value) ? json::encodeText(formatISO8601(value)) : std::nullopt);
    }
    std::optional<std::string> done() const {
        return failed_ ? std::nullopt : std::optional(text_ + '}');
    }

private:
    std::string text_ = "{";
    bool failed_ = false;
};

constexpr json::EncodeOptions isoDates{.dates = json::DateForm::iso8601};

/// The document around the entries, each entry written by `entryJSON`.
template <class Entry, class EntryJSON>
std::optional<std::string> timelineDocument(const widgets::Timeline<Entry>& timeline,
                                            std::string_view kind, std::string_view service,
                                            EntryJSON&& entryJSON) {
    std::string entries = "[";
    for (const Entry& entry : timeline.entries) {
        const auto json = entryJSON(entry);
        if (!json) {
            return std::nullopt;
        }
        entries += (entries.size() > 1 ? "," : "") + *json;
    }
    return JSONObject()
        .text("widget", kind)
        .text("service", service)
        .raw("entries", entries + ']')
        .date("reloadAfter", timeline.reloadAfter)
        .done();
}

} // namespace

void printTimeline(std::ostream& out, const widgets::Timeline<widgets::ServerEntry>& timeline,
                   Instant answeredAt) {
    printEntries(out, timeline, answeredAt, [&](const widgets::ServerEntry& entry) {
        if (entry.status) {
            printStatus(out, *entry.status, answeredAt);
        } else {
            out << "  No status: the request failed and no earlier answer is cached; the widget "
                   "shows a dash\n";
        }
    });
}

void printTimeline(std::ostream& out, const widgets::Timeline<widgets::PlayerEntry>& timeline,
                   Instant answeredAt) {
    printEntries(out, timeline, answeredAt,
                 [&](const widgets::PlayerEntry& entry) { printPlayer(out, entry); });
}

std::optional<std::string> timelineJSON(const widgets::Timeline<widgets::ServerEntry>& timeline,
                                        std::string_view service) {
    return timelineDocument(timeline, widgets::ServerWidget::kind, service,
                            [](const widgets::ServerEntry& entry) {
                                JSONObject object;
                                object.date("date", entry.date);
                                if (entry.status) {
                                    object.raw("status", json::encode(*entry.status, isoDates));
                                }
                                return object.done();
                            });
}

std::optional<std::string> timelineJSON(const widgets::Timeline<widgets::PlayerEntry>& timeline,
                                        std::string_view service) {
    return timelineDocument(
        timeline, widgets::PlayerWidget::kind, service, [](const widgets::PlayerEntry& entry) {
            JSONObject object;
            object.date("date", entry.date).text("name", entry.name);
            if (entry.profile) {
                object.raw("profile", json::encode(*entry.profile, isoDates));
            }
            if (entry.head) {
                object.raw("head", JSONObject()
                                       .raw("width", std::to_string(entry.head->width))
                                       .raw("height", std::to_string(entry.head->height))
                                       .done());
            }
            if (const auto link = widgets::PlayerWidget::tapLink(entry)) {
                object.text("tapLink", *link);
            }
            return object.done();
        });
}

} // namespace tovrin::host
