/*
 * Tests the functions that turn a moment into a timestamp, a network status and a player count.
 * Moments are passed in as numbers, so no test depends on the real clock. The player curve is
 * walked through a whole day, minute by minute, checking its limits, its steps and where its low
 * and high points fall.
 */
#include "tovrin/demo/demo_data.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace tovrin::demo {
namespace {

constexpr std::int64_t secondsPerDay = 24 * 60 * 60;
// 2026-12-31T00:00:00Z
constexpr std::int64_t newYearsEve = 1798675200;

TEST(TimestampFormat, WritesUTCWithMilliseconds) {
    const struct {
        std::int64_t milliseconds;
        const char* expected;
    } cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {1798695659123, "2026-12-31T05:40:59.123Z"},
        {951782400000, "2000-02-29T00:00:00.000Z"},
        {1709251199999, "2024-02-29T23:59:59.999Z"},
        {-1, "1969-12-31T23:59:59.999Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatTimestampUTC(c.milliseconds), c.expected) << c.milliseconds;
    }
}

// One second before 1970 must round down to -60, not up to 0, hence 23:59:00 of the day before.
TEST(NetworkStatus, IsStampedWithTheMomentRoundedDownToTheMinute) {
    const struct {
        std::int64_t now;
        const char* updatedAt;
    } cases[] = {
        {1798695659, "2026-12-31T05:40:00.000Z"},
        {1798695600, "2026-12-31T05:40:00.000Z"},
        {0, "1970-01-01T00:00:00.000Z"},
        {-1, "1969-12-31T23:59:00.000Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(networkStatusAt(c.now).updatedAt, c.updatedAt) << c.now;
    }
}

// Compares the whole text, so a renamed, added or reordered field fails as well as a wrong value.
TEST(NetworkStatus, JSONCarriesEveryFieldInOrder) {
    const std::int64_t now = 1798695659; // 2026-12-31T05:40:59Z
    EXPECT_EQ(networkStatusJSON(now), R"({"online":52,"maxPlayers":500,"version":"1.21.50",)"
                                      R"("address":"play.tovrin.example","port":19132,"season":7,)"
                                      R"("updatedAt":"2026-12-31T05:40:00.000Z"})");
}

TEST(OnlinePlayers, FollowsOneSmoothDailyCurve) {
    // The extremes start at the opposite ends of the allowed range, so the first samples replace
    // them.
    int quietest = 500;
    int busiest = 0;
    int busiestMinute = 0;
    for (std::int64_t minute = 0; minute < 24 * 60; ++minute) {
        // Counting starts at midnight UTC, so `minute` is also the minute of the day.
        const std::int64_t now = newYearsEve + minute * 60;
        const int online = onlinePlayersAt(now);
        ASSERT_GE(online, 0) << "minute " << minute;
        ASSERT_LE(online, 500) << "minute " << minute;
        // The wrap from 23:59 to 00:00 is a step like any other.
        const int next = onlinePlayersAt(now + 60);
        EXPECT_LE(std::abs(next - online), 20) << "jump after minute " << minute;
        // Only the minute of the day counts: the seconds and the date do not.
        EXPECT_EQ(onlinePlayersAt(now + 59), online) << "minute " << minute;
        EXPECT_EQ(onlinePlayersAt(now - 400 * secondsPerDay), online) << "minute " << minute;
        if (online < quietest) {
            quietest = online;
        }
        if (online > busiest) {
            // Strictly greater, so the first minute to reach the peak is the one kept.
            busiest = online;
            busiestMinute = static_cast<int>(minute);
        }
    }
    EXPECT_LT(quietest, 60);
    EXPECT_GT(busiest, 400);
    EXPECT_GE(busiestMinute, 18 * 60) << "the busiest time should be in the evening";
    EXPECT_LE(busiestMinute, 22 * 60) << "the busiest time should be in the evening";
    EXPECT_LT(onlinePlayersAt(newYearsEve + 4 * 3600), onlinePlayersAt(newYearsEve + 20 * 3600));
}

} // namespace
} // namespace tovrin::demo
