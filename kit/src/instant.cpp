/*
 * Reads the system clock at the precision of Seconds and writes an instant as UTC text with three
 * millisecond digits, such as 1970-01-01T00:00:00.000Z.
 */
#include "tovrin/instant.hpp"

#include <cmath>
#include <cstdio>

namespace tovrin {

Instant now() {
    return std::chrono::time_point_cast<Seconds>(std::chrono::system_clock::now());
}

std::string formatISO8601(Instant instant) {
    using namespace std::chrono;
    if (!isWithinCalendar(instant)) {
        return "invalid date";
    }
    // Floors rather than truncates, so instants before 1970 round toward the past: -0.0005 seconds
    // gives -1 and ends in 23:59:59.999 of the previous day.
    const auto milliseconds =
        static_cast<std::int64_t>(std::floor(secondsSince1970(instant) * 1000.0));
    const sys_time<std::chrono::milliseconds> point{std::chrono::milliseconds{milliseconds}};
    const auto day = floor<days>(point);
    const year_month_day date{day};
    const hh_mm_ss time{point - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ld.%03ldZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), long(time.hours().count()),
                  long(time.minutes().count()), long(time.seconds().count()),
                  long(time.subseconds().count()));
    return text;
}

} // namespace tovrin
