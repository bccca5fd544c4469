/*
 * Checks the date parser against a table of texts and their seconds since 1970, where a row
 * without seconds must be refused, and then checks that two times one microsecond apart stay
 * apart.
 */
#include "tovrin/sorvid_date.hpp"

#include <gtest/gtest.h>
#include <optional>

namespace tovrin {
namespace {

// 19844 days of 86400 seconds, plus 43200 for noon.
constexpr double may1Noon = 1714564800; // 2024-05-01T12:00:00Z

struct DateCase {
    std::string_view text;
    std::optional<double> seconds; ///< nothing = the text is rejected
};

TEST(SorvidDate, ReadsInternetDateTimesWithAnyFraction) {
    // An offset is taken off the local time: 14:00 at +02:00 and 07:30 at -04:30 are both 12:00
    // UTC. The T, the seconds and a zone are required, and the day must exist: 2024 has a 29
    // February, 2023 has not.
    const DateCase cases[] = {
        {"2024-05-01T12:00:00Z", may1Noon},
        {"2024-05-01T12:00:00.25Z", may1Noon + 0.25},
        {"2024-05-01T14:00:00.123456+02:00", may1Noon + 0.123456},
        {"2024-05-01T12:00:00.123456789Z", may1Noon + 0.123456789},
        {"2024-05-01T12:00:00.Z", may1Noon},
        {"2024-05-01T07:30:00-04:30", may1Noon},
        {"1970-01-01T00:00:00Z", 0},
        {"2024-02-29T00:00:00Z", 1709164800},
        {"2024-05-01", std::nullopt},
        {"yesterday", std::nullopt},
        {"", std::nullopt},
        {"2024-05-01T12:00:00", std::nullopt},
        {"2024-05-01 12:00:00Z", std::nullopt},
        {"2024-05-01T12:00Z", std::nullopt},
        {"2024-13-01T12:00:00Z", std::nullopt},
        {"2023-02-29T12:00:00Z", std::nullopt},
        {"2024-05-01T24:00:00Z", std::nullopt},
        {"2024-05-01T12:00:00+0200", std::nullopt},
        {"2024-05-01T12:00:00Zjunk", std::nullopt},
        {"2024-05-01T12:00:00.5.5Z", std::nullopt},
    };
    for (const auto& [text, seconds] : cases) {
        const auto parsed = SorvidDate::parse(text);
        if (!seconds) {
            EXPECT_FALSE(parsed) << text;
            continue;
        }
        ASSERT_TRUE(parsed) << text;
        // Allows four steps of a double, together just under a microsecond at this size.
        EXPECT_DOUBLE_EQ(secondsSince1970(*parsed), *seconds) << text;
    }
}

TEST(SorvidDate, KeepsMicrosecondsThatAWholeSecondParseWouldDrop) {
    const auto a = SorvidDate::parse("2024-05-01T12:00:00.000001Z");
    const auto b = SorvidDate::parse("2024-05-01T12:00:00.000002Z");
    ASSERT_TRUE(a && b);
    // Compares the parsed times themselves, without going through a double.
    EXPECT_LT(*a, *b);
}

} // namespace
} // namespace tovrin
