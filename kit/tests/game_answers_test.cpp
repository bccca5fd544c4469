// The demo service's answers about players, boards and matches, fetched over loopback and decoded
// strictly into the kit's records: the service and the records agree on every call.

#include "tovrin/api_client.hpp"
#include "tovrin/demo/demo_service.hpp"
#include "tovrin/models/leaderboard.hpp"
#include "tovrin/models/match.hpp"
#include "tovrin/models/player.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace tovrin {
namespace {

// 2026-12-31T20:15:30Z
constexpr std::int64_t eveningNow = 1798748130;

// GoogleTest builds a new fixture for each test, so no test sees a service or client that another
// has used. The client is declared after the service because its initialiser asks the service for
// its base URL; it is also destroyed first.
class GameAnswers : public ::testing::Test {
protected:
    demo::DemoService service{{.fixedNow = eveningNow}};
    APIClient client{service.baseURL(), std::make_shared<HttpSession>(),
                     std::make_shared<Credentials>(), std::nullopt};

    // Record appears only in the return type, so callers must name it. A failed call is recorded
    // with EXPECT_TRUE, as ASSERT_TRUE needs a function returning void; the test then goes on with
    // a default Record. The error is read only on failure, since GoogleTest skips the streamed
    // operands otherwise.
    template <class Record>
    Record fetch(std::string path, std::vector<QueryItem> query = {}) {
        // The failure message still needs the path, so only the query is moved from.
        auto answer = client.send(Endpoint<Record>(path, Method::get, std::move(query)));
        EXPECT_TRUE(answer) << path << ": " << answer.error().message();
        return answer.value_or(Record{});
    }
};

TEST_F(GameAnswers, ProfilesSpellNamesThePlayersOwnWay) {
    const auto steve = fetch<PlayerProfile>("players/steve");
    EXPECT_EQ(steve.player.name, "Steve");
    EXPECT_TRUE(steve.club && steve.casualTitle && !steve.friends.empty());
    // The caller writes the space percent-encoded in the path; the name comes back with a plain
    // space.
    const auto knight = fetch<PlayerProfile>("players/Pixel%20Knight");
    EXPECT_EQ(knight.player.name, "Pixel Knight");
    EXPECT_FALSE(knight.presence.online);

    const auto ladder = fetch<LadderStats>("players/Steve/ladders/sumo");
    EXPECT_EQ(ladder.mode, ModeKey::sumo);
    // The same ladder is reached two ways, by its own path and within the profile, and both must
    // give equal records.
    const auto& inProfile = *std::ranges::find(steve.ladders, ModeKey::sumo, &LadderStats::mode);
    EXPECT_EQ(ladder, inProfile);
}

TEST_F(GameAnswers, MatchListsAndDetailsTellOfTheSameMatches) {
    const auto matches =
        fetch<std::vector<MatchEntry>>("players/Steve/matches", {{"limit", "100"}});
    ASSERT_EQ(matches.size(), 100u);
    const MatchEntry& newest = matches.front();
    const auto detail = fetch<MatchDetail>("matches/" + std::to_string(newest.id));
    EXPECT_EQ(detail.id, newest.id);
    EXPECT_EQ(detail.mode, newest.mode);
    EXPECT_EQ(detail.endedAt, newest.endedAt);
    // The player asked about counts as the 1: a match with one opponent and no ally must list 2
    // players.
    EXPECT_EQ(detail.players.size(), 1 + newest.opponents.size() + newest.allies.size());
    EXPECT_NE(std::ranges::find(detail.players, newest.own), detail.players.end());

    // The newest match's own end, in whole seconds since 1970, is the bound. The bound is
    // exclusive, so that match may not come back.
    const auto older = fetch<std::vector<MatchEntry>>(
        "players/Steve/matches",
        {{"limit", "5"},
         {"mode", "sumo"},
         {"queue", "casual"},
         {"before", std::to_string(static_cast<std::int64_t>(secondsSince1970(newest.endedAt)))}});
    // An empty list would pass the loop below without checking anything.
    ASSERT_FALSE(older.empty());
    for (const MatchEntry& match : older) {
        EXPECT_EQ(match.mode, ModeKey::sumo);
        EXPECT_FALSE(match.ranked);
        EXPECT_FALSE(match.eloAfter);
        EXPECT_LT(match.endedAt, newest.endedAt);
    }

    const auto history = fetch<std::vector<EloPoint>>("players/Steve/elo-history",
                                                      {{"limit", "10"}, {"mode", "no_debuff"}});
    ASSERT_EQ(history.size(), 10u);
    EXPECT_TRUE(std::ranges::all_of(history,
                                    [](const EloPoint& p) { return p.mode == ModeKey::noDebuff; }));
}

TEST_F(GameAnswers, BoardsListTheLadderInPlaceOrder) {
    const auto board =
        fetch<Leaderboard>("leaderboards/no_debuff", {{"queue", "ranked"}, {"limit", "1000"}});
    ASSERT_EQ(board.entries.size(), 1000u);
    // Index i holds place i + 1, so the entry at index 1 must have place 2. Starting at 1 gives
    // each entry a predecessor to compare with; equal ratings may follow each other.
    for (std::size_t i = 1; i < board.entries.size(); ++i) {
        EXPECT_EQ(board.entries[i].place, static_cast<std::int64_t>(i + 1));
        EXPECT_LE(board.entries[i].elo, board.entries[i - 1].elo);
    }
    const auto steve = fetch<PlayerProfile>("players/Steve");
    const auto& noDebuff = *std::ranges::find(steve.ladders, ModeKey::noDebuff, &LadderStats::mode);
    // These two assertions guard the lookup below: the place must exist and lie within the 1000
    // entries fetched. Places count from 1, so place 1 is index 0.
    ASSERT_TRUE(noDebuff.place);
    ASSERT_LE(*noDebuff.place, 1000);
    EXPECT_EQ(board.entries[static_cast<std::size_t>(*noDebuff.place - 1)].name, "Steve");

    const auto cards = fetch<std::vector<PlayerCard>>("players", {{"q", "ste"}, {"limit", "5"}});
    ASSERT_FALSE(cards.empty());
    EXPECT_EQ(cards.front().name, "Steve");
}

TEST_F(GameAnswers, UnknownThingsAndBadQueriesAreProblems) {
    const struct {
        std::string path;
        std::vector<QueryItem> query;
        // Compared whole, so both the status and the exact wording count.
        APIError error;
    } cases[] = {
        {"players/Nobody", {}, APIError::status(404, R"(No player is called "Nobody")")},
        {"players/Nobody/matches", {}, APIError::status(404, R"(No player is called "Nobody")")},
        {"players/Steve/ladders/build",
         {},
         APIError::status(404, R"(No ladder is played in mode "build")")},
        {"matches/1", {}, APIError::status(404, "No match 1 was played in the last thirty days")},
        {"leaderboards/skywars",
         {},
         APIError::status(404, R"(No leaderboard is called "skywars")")},
        {"leaderboards/sumo",
         {{"queue", "Ranked"}},
         APIError::status(400, R"(queue must be "ranked" or "casual", not "Ranked")")},
        {"players/Steve/matches",
         {{"limit", "-1"}},
         APIError::status(400, R"(limit must be a positive whole number, not "-1")")},
    };
    for (const auto& c : cases) {
        // One record type serves every row, as each must end in an error before a record matters.
        const auto answer = client.send(Endpoint<MatchDetail>(c.path, Method::get, c.query));
        // Ends the test here if a value came, because error() may only be read when there is none.
        ASSERT_FALSE(answer) << c.path;
        EXPECT_EQ(answer.error(), c.error) << c.path << ": " << answer.error().message();
    }
}

} // namespace
} // namespace tovrin
