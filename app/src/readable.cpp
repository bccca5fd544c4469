/*
 * Turns instants, durations, counts and prices into short text for a person. `relativeTime` covers
 * distances under seven days and gives no value beyond that, so `readableDate` falls back to the
 * local date while `detailedDate` shows the local date with any relative text after it. An instant
 * outside the calendar yields "invalid date" and not a failure. Prices build on `plainNumber`,
 * which does not depend on the locale.
 */
#include "tovrin/app/readable.hpp"

#include <charconv>
#include <cmath>
#include <ctime>

namespace tovrin::app {

namespace {

struct Unit {
    std::int64_t seconds;
    std::string_view name;
};

// Largest first: `readableDuration` divides its way down this list and relies on that order.
constexpr Unit units[] = {{86400, "d"}, {3600, "h"}, {60, "min"}, {1, "s"}};

std::string countOf(std::int64_t value, std::string_view one, std::string_view many) {
    return std::to_string(value) + ' ' + std::string(value == 1 ? one : many);
}

} // namespace

std::string readableDuration(std::int64_t seconds) {
    if (seconds < 0) {
        // The most negative value has no positive twin; a duration that long is not a person's.
        return seconds == INT64_MIN ? "-" + readableDuration(INT64_MAX)
                                    : "-" + readableDuration(-seconds);
    }
    if (seconds == 0) {
        return "0 s";
    }
    std::string text;
    int shown = 0;
    for (const Unit& unit : units) {
        const std::int64_t count = seconds / unit.seconds;
        // Once a unit has been shown, the next one uses up the second place even when its count is
        // zero, so the two units are always neighbours. 93784 s gives "1 d 2 h"; 86700 s, a day
        // and five minutes, gives only "1 d". The rest is cut off, not rounded.
        if (count > 0 || shown > 0) {
            if (count > 0) {
                text += (text.empty() ? "" : " ") + std::to_string(count) + ' ' +
                        std::string(unit.name);
            }
            seconds -= count * unit.seconds;
            if (++shown == 2) {
                break;
            }
        }
    }
    return text;
}

std::string localDateTime(Instant instant) {
    if (!isWithinCalendar(instant)) {
        return "invalid date";
    }
    // Rounding down keeps times before 1970 in their own second: -0.5 becomes -1, where a plain
    // cast would give 0.
    const auto seconds = static_cast<std::time_t>(std::floor(secondsSince1970(instant)));
    std::tm local{};
    if (::localtime_r(&seconds, &local) == nullptr) {
        return "invalid date";
    }
    char text[32];
    const std::size_t written = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return std::string(text, written);
}

std::optional<std::string> relativeTime(Instant instant, Instant now) {
    if (!isWithinCalendar(instant) || !isWithinCalendar(now)) {
        return std::nullopt;
    }
    const double difference = (instant - now).count();
    const double distance = std::fabs(difference);
    constexpr double minute = 60, hour = 3600, day = 86400;
    if (distance >= 7 * day) {
        return std::nullopt;
    }
    if (distance < minute) {
        return "just now";
    }
    // Amounts are cut, not rounded: 119 s is "1 min". Hours run up to two days, so 47 hours stay
    // "47 h" and 48 become "2 days".
    std::string amount;
    if (distance < hour) {
        amount = std::to_string(static_cast<std::int64_t>(distance / minute)) + " min";
    } else if (distance < 2 * day) {
        amount = std::to_string(static_cast<std::int64_t>(distance / hour)) + " h";
    } else {
        amount = countOf(static_cast<std::int64_t>(distance / day), "day", "days");
    }
    return difference < 0 ? amount + " ago" : "in " + amount;
}

std::string readableDate(Instant instant, Instant now) {
    return relativeTime(instant, now).value_or(localDateTime(instant));
}

std::string detailedDate(Instant instant, Instant now) {
    std::string text = localDateTime(instant);
    if (const auto relative = relativeTime(instant, now)) {
        text += " (" + *relative + ')';
    }
    return text;
}

std::string groupedCount(std::int64_t value) {
    std::string text = std::to_string(value);
    const std::size_t firstDigit = value < 0 ? 1 : 0;
    // Commas go in from the right, so an insertion never moves the places still to come: 1234567
    // becomes "1234,567", then "1,234,567". Counting from `firstDigit` keeps -123 from becoming
    // "-,123".
    for (std::size_t at = text.size(); at > firstDigit + 3; at -= 3) {
        text.insert(at - 3, 1, ',');
    }
    return text;
}

std::string plainNumber(double value) {
    char digits[32];
    // Without a precision this writes the shortest digits that read back as the same double, which
    // fit in 32 characters.
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, written.ptr);
}

std::string readablePrice(double amount, std::optional<std::string_view> currency) {
    std::string text = plainNumber(amount);
    // Only plain decimals are padded to two places: 5 becomes "5.00" and 2.5 becomes "2.50", while
    // 0.125 keeps its three. Infinities, NaN and exponent forms stay as they are.
    if (std::isfinite(amount) && text.find_first_of("eE") == std::string::npos) {
        const std::size_t point = text.find('.');
        const std::size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
        if (point == std::string::npos) {
            text += '.';
        }
        text.append(decimals < 2 ? 2 - decimals : 0, '0');
    }
    if (currency && !currency->empty()) {
        text += ' ';
        text += *currency;
    }
    return text;
}

} // namespace tovrin::app
