/*
 * Turns a timestamp with an optional fraction of a second into an Instant. parse() cuts the
 * fraction out of the text, gives the rest to parseWholeSeconds() and adds the fraction to its
 * result. The zone offset is taken off on the way, so the result is in UTC. Text that does not fit
 * gives an empty optional, not an exception.
 */
#include "tovrin/sorvid_date.hpp"

#include <charconv>
#include <string>

namespace tovrin::SorvidDate {

namespace {

/// Reads exactly `count` decimal digits at `text[at]`.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count) {
    // Callers rely on this check to ask for positions past the end of a short text.
    if (at + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

/// "YYYY-MM-DDThh:mm:ss" followed by "Z" or "±hh:mm", nothing else.
std::optional<std::chrono::sys_seconds> parseWholeSeconds(std::string_view text) {
    using namespace std::chrono;
    const auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const auto hour = digits(text, 11, 2), minute = digits(text, 14, 2),
               second = digits(text, 17, 2);
    // The order matters: `second` has a value only if the text holds at least 19 characters, so
    // the separators are indexed after that is known. The length test then demands at least one
    // character of zone.
    if (!year || !month || !day || !hour || !minute || !second || text[4] != '-' ||
        text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
        text.size() < 20) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year{*year}, std::chrono::month{unsigned(*month)},
                              std::chrono::day{unsigned(*day)}};
    // ok() refuses days such as 30 February. A second of 60 is refused as well.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    int offsetMinutes = 0;
    const std::string_view zone = text.substr(19);
    if (zone != "Z") {
        const auto offsetHours = digits(zone, 1, 2), offsetMins = digits(zone, 4, 2);
        if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':' ||
            !offsetHours || !offsetMins || *offsetHours > 23 || *offsetMins > 59) {
            return std::nullopt;
        }
        offsetMinutes = (*offsetHours * 60 + *offsetMins) * (zone[0] == '-' ? -1 : 1);
    }
    // Local time is ahead of UTC by the offset, so it is subtracted: 12:00 at +02:00 is 10:00, and
    // 12:00 at -01:30 is 13:30.
    return sys_days{date} + hours{*hour} + minutes{*minute} + seconds{*second} -
           minutes{offsetMinutes};
}

} // namespace

std::optional<Instant> parse(std::string_view text) {
    const auto dot = text.find('.');
    if (dot == std::string_view::npos) {
        const auto whole = parseWholeSeconds(text);
        if (!whole) {
            return std::nullopt;
        }
        return Instant{*whole};
    }
    // For "2024-05-01T10:00:00.25Z" the run is "25" and the remainder "2024-05-01T10:00:00Z".
    std::size_t end = dot + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        ++end;
    }
    const std::string_view run = text.substr(dot + 1, end - dot - 1);
    std::string remainder(text.substr(0, dot));
    remainder.append(text.substr(end));
    const auto whole = parseWholeSeconds(remainder);
    if (!whole) {
        return std::nullopt;
    }
    double fraction = 0;
    if (!run.empty()) {
        const std::string decimal = "0." + std::string(run);
        // from_chars ignores the process's locale, so the point is the decimal separator
        // everywhere. A run it cannot represent counts as no fraction.
        if (std::from_chars(decimal.data(), decimal.data() + decimal.size(), fraction).ec !=
            std::errc{}) {
            fraction = 0;
        }
    }
    return Instant{*whole} + Seconds{fraction};
}

} // namespace tovrin::SorvidDate
