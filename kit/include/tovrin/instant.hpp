#pragma once

#include <chrono>
#include <string>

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

/// ISO-8601 UTC text with millisecond precision, e.g. "2026-12-31T05:40:00.125Z"; for people.
std::string formatISO8601(Instant instant);

} // namespace tovrin
