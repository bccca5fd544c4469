#include "tovrin/demo/leaderboard_data.hpp"
#include "tovrin/demo/match_data.hpp"
#include "tovrin/demo/player_data.hpp"

#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace tovrin::demo {
namespace {

// 2026-12-31T20:15:30Z
constexpr std::int64_t eveningNow = 1798748130;
constexpr std::int64_t day = 24 * 60 * 60;

/// `json` without the object that follows `"key":`.
std::string without(std::string json, std::string_view key) {
    const std::size_t start = json.find("\"" + std::string(key) + "\":{");
    const std::size_t end = json.find('}', start);
    if (start == std::string::npos || end == std::string::npos) {
        ADD_FAILURE() << key << " not found in " << json;
        return json;
    }
    return json.erase(start, end - start + 1);
}

/// The number after the first `"key":` in `json`.
std::int64_t firstNumber(const std::string& json, std::string_view key) {
    const std::size_t at = json.find("\"" + std::string(key) + "\":");
    EXPECT_NE(at, std::string::npos) << key;
    return std::stoll(json.substr(at + key.size() + 3));
}

/// Seconds since 1970 of the first `"key":"YYYY-MM-DDThh:mm:ss…"` in `json`.
std::int64_t firstInstant(const std::string& json, std::string_view key) {
    const std::size_t at = json.find("\"" + std::string(key) + "\":\"");
    EXPECT_NE(at, std::string::npos) << key;
    int year = 0;
    unsigned month = 0, dayOfMonth = 0;
    int hour = 0, minute = 0, second = 0;
    EXPECT_EQ(std::sscanf(json.c_str() + at + key.size() + 4, "%d-%u-%uT%d:%d:%d", &year, &month,
                          &dayOfMonth, &hour, &minute, &second),
              6);
    const std::chrono::sys_days date{std::chrono::year{year} / std::chrono::month{month} /
                                     std::chrono::day{dayOfMonth}};
    return date.time_since_epoch().count() * day + hour * 3600 + minute * 60 + second;
}

TEST(DemoPlayers, FeaturedPlayersExistUnderTheirNames) {
    ASSERT_FALSE(featuredPlayerNames().empty());
    EXPECT_EQ(featuredPlayerNames().front(), "Steve");
    for (const std::string_view name : featuredPlayerNames()) {
        const auto profile = playerProfileJSON(name, eveningNow);
        ASSERT_TRUE(profile) << name;
        EXPECT_NE(profile->find("\"name\":\"" + std::string(name) + "\""), std::string::npos);
    }
    EXPECT_TRUE(playerExists("PIXEL KNIGHT"));
    EXPECT_FALSE(playerExists("Nobody"));
    EXPECT_FALSE(playerProfileJSON("Nobody", eveningNow));
    EXPECT_FALSE(playerProfileJSON("", eveningNow));
}

TEST(DemoPlayers, OnlyPresenceFollowsTheClock) {
    for (const std::string_view name : {"Steve", "Alex", "Mira"}) {
        const auto evening = playerProfileJSON(name, eveningNow);
        const auto later = playerProfileJSON(name, eveningNow + 3 * day + 1234);
        ASSERT_TRUE(evening && later);
        EXPECT_EQ(without(*evening, "presence"), without(*later, "presence")) << name;
        EXPECT_EQ(playerProfileJSON(name, eveningNow), evening) << name;
    }
}

TEST(DemoPlayers, SearchFindsNamesStartingWithTheTextFirst) {
    const std::string cards = playerSearchJSON("STEVE", 3);
    EXPECT_TRUE(cards.starts_with(R"([{"name":"Steve",)")) << cards;
    EXPECT_EQ(playerSearchJSON("no such name", 10), "[]");
    const std::string many = playerSearchJSON("a", 50);
    std::size_t count = 0;
    for (std::size_t at = many.find("\"peakElo\""); at != std::string::npos;
         at = many.find("\"peakElo\"", at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 50u);
}

TEST(DemoMatches, AreKeptForThirtyDaysAfterTheyEnd) {
    const auto list = matchListJSON("Steve", {.limit = 1}, eveningNow);
    ASSERT_TRUE(list);
    const std::int64_t id = firstNumber(*list, "id");
    const auto detail = matchDetailJSON(id, eveningNow);
    ASSERT_TRUE(detail);
    EXPECT_NE(detail->find(R"("name":"Steve")"), std::string::npos);
    EXPECT_EQ(matchDetailJSON(id, eveningNow + 20 * day), detail);
    EXPECT_FALSE(matchDetailJSON(id, eveningNow + 31 * day));
    const std::int64_t endedAt = firstInstant(*list, "endedAt");
    EXPECT_LE(endedAt, eveningNow);
    EXPECT_FALSE(matchDetailJSON(id, endedAt - 1)) << "not played yet";
    EXPECT_FALSE(matchDetailJSON(1, eveningNow));
    EXPECT_FALSE(matchDetailJSON(-5, eveningNow));
    EXPECT_FALSE(matchListJSON("Nobody", {}, eveningNow));
}

TEST(DemoMatches, ListsAreNewestFirstAndRespectTheLimit) {
    const auto list = matchListJSON("Steve", {.limit = 7}, eveningNow);
    ASSERT_TRUE(list);
    std::size_t count = 0;
    std::string previous = "9999";
    for (std::size_t at = list->find("\"endedAt\":\""); at != std::string::npos;
         at = list->find("\"endedAt\":\"", at + 1)) {
        const std::string endedAt = list->substr(at + 11, 24);
        EXPECT_LE(endedAt, previous);
        previous = endedAt;
        ++count;
    }
    EXPECT_EQ(count, 7u);
    EXPECT_EQ(matchListJSON("Newcomer", {}, eveningNow), "[]");
}

TEST(DemoLeaderboards, ServeTheLadderModesAndTheGlobalStanding) {
    for (const std::string_view board : {"no_debuff", "hct", "skywars_ores", "global"}) {
        for (const bool ranked : {true, false}) {
            const auto json = leaderboardJSON(board, ranked, 3);
            ASSERT_TRUE(json) << board;
            EXPECT_NE(json->find(R"("entries":[{"place":1,)"), std::string::npos) << *json;
            EXPECT_NE(json->find(R"({"place":3,)"), std::string::npos) << *json;
            EXPECT_EQ(json->find(R"({"place":4,)"), std::string::npos) << *json;
            EXPECT_EQ(json->find(R"("elo":)") != std::string::npos, ranked) << *json;
        }
    }
    EXPECT_FALSE(leaderboardJSON("build", true, 10));
    EXPECT_FALSE(leaderboardJSON("No_Debuff", true, 10));
}

} // namespace
} // namespace tovrin::demo
