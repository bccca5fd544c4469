/*
 * Checks the texts made for people from durations, dates, counts and prices, each from a table of
 * inputs and exact outputs. Dates are computed against a fixed now and a fixed time zone, so the
 * results depend neither on the clock nor on the machine's zone.
 */
#include "scoped_variable.hpp"
#include "tovrin/app/readable.hpp"

#include <cmath>
#include <ctime>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>

namespace tovrin::app {
namespace {

// What lies below the second unit is cut off, not rounded: 6314 s is 1 h 45 min and 14 s, and
// 6314022 s is 73 d 1 h with almost 54 min dropped. A second unit of zero is left out, and a minus
// sign stands once, in front.
TEST(Readable, DurationsInTheirTwoLargestUnits) {
    const struct {
        std::int64_t seconds;
        std::string_view text;
    } cases[] = {
        {0, "0 s"},
        {45, "45 s"},
        {60, "1 min"},
        {148, "2 min 28 s"},
        {3600, "1 h"},
        {3659, "1 h"}, // seconds are below an hour's second unit
        {6314, "1 h 45 min"},
        {9300, "2 h 35 min"},
        {86400 + 4 * 3600 + 59, "1 d 4 h"},
        {6314022, "73 d 1 h"},
        {-148, "-2 min 28 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(readableDuration(c.seconds), c.text);
    }
}

TEST(Readable, DatesRelativeWhenNearAndInLocalTimeOtherwise) {
    // POSIX counts offsets westward, so -5:30 is five and a half hours ahead of UTC. tzset makes
    // the C library take up the changed TZ, here and again when the old value returns.
    const testing::ScopedVariable zone(
        "TZ", "IST-5:30",
        ::tzset); // a zone half an hour off, as a POSIX rule (no tzdata)
    const Instant now = instantFromSeconds(1798720200); // 2026-12-31T12:30:00Z, 18:00 local
    const struct {
        double offset;
        std::string_view list;
        std::string_view details;
    } cases[] = {
        {0, "just now", "2026-12-31 18:00 (just now)"},
        {-59, "just now", "2026-12-31 17:59 (just now)"},
        {-180, "3 min ago", "2026-12-31 17:57 (3 min ago)"},
        {-5 * 3600, "5 h ago", "2026-12-31 13:00 (5 h ago)"},
        {-47 * 3600, "47 h ago", "2026-12-29 19:00 (47 h ago)"},
        {-3 * 86400, "3 days ago", "2026-12-28 18:00 (3 days ago)"},
        {2 * 86400 + 60, "in 2 days", "2027-01-02 18:01 (in 2 days)"},
        {600, "in 10 min", "2026-12-31 18:10 (in 10 min)"},
        {-7 * 86400, "2026-12-24 18:00", "2026-12-24 18:00"},
        {-400 * 86400, "2025-11-26 18:00", "2025-11-26 18:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        const Instant when = now + Seconds{c.offset};
        EXPECT_EQ(readableDate(when, now), c.list);
        EXPECT_EQ(detailedDate(when, now), c.details);
    }
    // Not a number is no point in time, yet it must give a text.
    const Instant nan = instantFromSeconds(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(readableDate(nan, now), "invalid date");
}

TEST(Readable, CountsAndPrices) {
    const struct {
        std::int64_t value;
        std::string_view text;
    } counts[] = {{0, "0"},
                  {999, "999"},
                  {1287, "1,287"},
                  {-12000, "-12,000"},
                  {1234567890, "1,234,567,890"}};
    for (const auto& c : counts) {
        EXPECT_EQ(groupedCount(c.value), c.text);
    }
    // At least two decimals are shown, but a third that counts is kept, as in 4.995. An absent and
    // an empty currency both leave the bare number, without a trailing space.
    const struct {
        double amount;
        std::optional<std::string_view> currency;
        std::string_view text;
    } prices[] = {{4.99, "EUR", "4.99 EUR"},   {5, "EUR", "5.00 EUR"},
                  {4.5, "USD", "4.50 USD"},    {4.995, "EUR", "4.995 EUR"},
                  {12, std::nullopt, "12.00"}, {0.1, "", "0.10"}};
    for (const auto& c : prices) {
        EXPECT_EQ(readablePrice(c.amount, c.currency), c.text);
    }
}

} // namespace
} // namespace tovrin::app
