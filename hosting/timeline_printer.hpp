#pragma once

#include "tovrin/widgets/player_widget.hpp"
#include "tovrin/widgets/server_widget.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace tovrin::host {

/// Writes a timeline for people: each entry's date and data (the service's texts as
/// displayBoundedText shows them, dates in local time and relative to `answeredAt`), then the
/// reload date.
void printTimeline(std::ostream& out, const widgets::Timeline<widgets::ServerEntry>& timeline,
                   Instant answeredAt);

void printTimeline(std::ostream& out, const widgets::Timeline<widgets::PlayerEntry>& timeline,
                   Instant answeredAt);

/// A timeline as one JSON document (docs/json-output.md): the widget's kind, the service, the
/// entries with their dates as ISO-8601 text and their data, and the reload date. Nothing when a
/// value cannot be written as JSON (text that is not UTF-8).
std::optional<std::string> timelineJSON(const widgets::Timeline<widgets::ServerEntry>& timeline,
                                        std::string_view service);

std::optional<std::string> timelineJSON(const widgets::Timeline<widgets::PlayerEntry>& timeline,
                                        std::string_view service);

} // namespace tovrin::host
