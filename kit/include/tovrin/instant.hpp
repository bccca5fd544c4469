#pragma once

#include <chrono>
#include <string>

#pragma GCC visibility push(default)

namespace tovrin {

/// A point in time as seconds since 1970-01-01T00:00:00Z in a double, fraction included.
using Seconds = std::chrono::duration<double>;
using Instant = std::chrono::sys_time<Seconds>;

/// The current instant from the system clock.
Instant now();

/// The instant for a count of seconds since 1970.
constexpr Instant instantFromSeconds(double seconds) {
    return Instant{Seconds{seconds}};
}

/// Seconds since 1970, fraction included.
constexpr double secondsSince1970(Instant instant) {
    return instant.time_since_epoch().count();
}

/// The first instant of the year 0001 and the first after the year 9999 (UTC): the calendar that
/// dates are read and written in.
inline constexpr Instant calendarStart = instantFromSeconds(-62135596800.0);
inline constexpr Instant calendarEnd = instantFromSeconds(253402300800.0);

/// Whether the instant lies in the years 0001 to 9999 (false for a NaN).
constexpr bool isWithinCalendar(Instant instant) {
    return instant >= calendarStart && instant < calendarEnd;
}

/// ISO-8601 UTC text with millisecond precision, e.g. "2026-12-31T05:40:00.125Z"; for people. An
/// instant outside the calendar (isWithinCalendar) is "invalid date".
std::string formatISO8601(Instant instant);

} // namespace tovrin

#pragma GCC visibility pop
