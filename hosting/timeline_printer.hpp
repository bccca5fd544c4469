#pragma once

#include "kinds/widget_kind.hpp"
#include "tovrin/app/readable.hpp"
#include "tovrin/json/codec.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace tovrin::host {

/// For the kinds' descriptions: "  Key         value" with the keys of an entry in one column.
void printLine(std::ostream& out, std::string_view key, std::string_view value);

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

/// How the kinds write records of the service in JSON: dates as ISO-8601 text.
inline constexpr json::EncodeOptions isoDates{.dates = json::DateForm::iso8601};

/// Writes a timeline for people: each entry's date and data (Kind::describe: the service's texts
/// as displayBoundedText shows them, dates in local time and relative to `answeredAt`), then the
/// reload date.
template <TimelineKind Kind>
void printTimeline(std::ostream& out, const widgets::Timeline<typename Kind::Entry>& timeline,
                   Instant answeredAt) {
    std::size_t number = 0;
    for (const auto& entry : timeline.entries) {
        out << "Entry " << ++number << " of " << timeline.entries.size() << ", shown from "
            << app::detailedDate(entry.date, answeredAt) << '\n';
        Kind::describe(out, entry, answeredAt);
    }
    out << "Reload after " << app::detailedDate(timeline.reloadAfter, answeredAt) << '\n';
}

/// A timeline as one JSON document (docs/json-output.md): the widget's kind, the service, the
/// entries (Kind::entryJSON) and the reload date. Nothing when a value cannot be written as JSON
/// (text that is not UTF-8).
template <TimelineKind Kind>
std::optional<std::string> timelineJSON(const widgets::Timeline<typename Kind::Entry>& timeline,
                                        std::string_view service) {
    std::string entries = "[";
    for (const auto& entry : timeline.entries) {
        const auto json = Kind::entryJSON(entry);
        if (!json) {
            return std::nullopt;
        }
        entries += (entries.size() > 1 ? "," : "") + *json;
    }
    return JSONObject()
        .text("widget", Kind::name)
        .text("service", service)
        .raw("entries", entries + ']')
        .date("reloadAfter", timeline.reloadAfter)
        .done();
}

} // namespace tovrin::host
