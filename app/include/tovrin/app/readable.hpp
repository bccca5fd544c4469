#pragma once

// Values as a person reads them: durations in their largest units, dates in local time (relative
// when they are near), counts grouped by thousands, prices with their currency.

#include "tovrin/instant.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::app {

/// "45 s", "2 min 28 s", "2 h 35 min", "3 d 4 h": the two largest units of a duration given in
/// whole seconds (a negative one with a leading "-").
std::string readableDuration(std::int64_t seconds);

/// The date in the local time zone (TZ): "2026-12-31 13:40".
std::string localDateTime(Instant instant);

/// How far `instant` lies from `now` when it is less than a week: "just now", "3 min ago", "5 h
/// ago", "in 2 days"; nothing when it is further.
std::optional<std::string> relativeTime(Instant instant, Instant now);

/// A date for a list: relative when it is near, else the local date and time; "invalid date" for
/// an instant outside the calendar.
std::string readableDate(Instant instant, Instant now);

/// A date for a record's details: the local date and time, with the relative time beside it when
/// it is near ("2026-12-31 13:40 (3 min ago)").
std::string detailedDate(Instant instant, Instant now);

/// "1,287", "-12,000": a count grouped by thousands.
std::string groupedCount(std::int64_t value);

/// A number as sent, as short as it reads back exactly ("0.25", "1500").
std::string plainNumber(double value);

/// "4.99 EUR", "5.00 EUR": a price with at least two decimals (more when sent) and the currency
/// the store gives, or the amount alone when it gives none.
std::string readablePrice(double amount, std::optional<std::string_view> currency);

} // namespace tovrin::app
