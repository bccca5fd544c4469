#pragma once

#include "tovrin/widgets/player_widget.hpp"
#include "tovrin/widgets/server_widget.hpp"

#include <ostream>

namespace tovrin::host {

/// Writes a timeline for people: each entry's date and data (the service's texts as displayText
/// shows them), then the reload date.
void printTimeline(std::ostream& out, const widgets::Timeline<widgets::ServerEntry>& timeline,
                   Instant answeredAt);

void printTimeline(std::ostream& out, const widgets::Timeline<widgets::PlayerEntry>& timeline,
                   Instant answeredAt);

/// "1,287"
std::string groupedDecimal(std::int64_t value);

} // namespace tovrin::host
