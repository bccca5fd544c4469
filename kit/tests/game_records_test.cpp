// The decoding rules on the game records, shown through the record catalogue as `tovrin decode`
// uses it: each case decodes a document and encodes the record back, or names why it fails.

#include "tovrin/identity.hpp"
#include "tovrin/json/codec.hpp"
#include "tovrin/models/leaderboard.hpp"
#include "tovrin/models/match.hpp"
#include "tovrin/models/player.hpp"
#include "tovrin/record_catalogue.hpp"

#include <gtest/gtest.h>
#include <string>
#include <unordered_set>

namespace tovrin {
namespace {

// Pieces of realistic documents, put together by the cases below. Instants are written as numbers
// and rates with fractions, so that a record that round-trips encodes back to the same text.
const std::string rank =
    R"({"id":4,"name":"mvp","displayName":"MVP","color":"#55FFFF","priority":30})";
// Lacks only the last member. As the second entry of a board it must fail as
// entries[1].rank.priority, so the error path counts from zero and names the nested members.
const std::string rankWithoutPriority =
    R"({"id":4,"name":"mvp","displayName":"MVP","color":"#55FFFF"})";
const std::string division =
    R"({"current":"Gold I","next":"Gold II","winsToNext":12,"percent":40})";
// Strings at namespace scope are built in the order they are written in a source file, so this one
// must stay below the division it joins in. The same goes for the later strings made from others.
const std::string casualStats =
    R"({"games":20,"wins":11,"losses":9,"winRate":55.5,"division":)" + division + "}";

// Mode and bracket go between quotes without escaping, so a case must not pass a quote or a
// backslash. The members stand in the order the encoder writes them, because the round trip
// compares whole texts.
std::string ladder(const std::string& mode, const std::string& bracket) {
    return R"({"mode":")" + mode + R"(","displayName":"NoDebuff","bracket":")" + bracket +
           R"(","elo":1487,"games":477,"wins":329,"losses":148,"peak":1550,"winRate":68.97,)"
           R"("played":true,"division":)" +
           division + R"(,"place":79,"casual":)" + casualStats + "}";
}

// A profile uses this one text for both its ranked and its casual totals, so the two start out
// equal.
const std::string queueSummary =
    R"({"elo":1325,"place":410,"peak":1688,"games":100,"wins":60,"losses":40,"winRate":60.5})";

// The argument is raw JSON, not a number: "1" is a count, "[]" a wrong type, and as the member
// comes last, a 3 followed by a comma and more members slips unknown keys into the identity. The
// joined date stays text and must come back as written.
std::string identityWith(const std::string& friends) {
    return R"({"id":10001,"name":"Steve","rank":)" + rank +
           R"(,"joined":"2025-08-14T15:23:06Z","banned":false,"coins":70565,"friends":)" + friends +
           "}";
}

// The figures all differ, so two members swapped on the way in or out would change the text that
// comes back.
const std::string summary =
    R"({"kills":1,"deaths":2,"wins":3,"losses":4,"killStreak":5,"winStreak":6,"dailyStreak":7,)"
    R"("playTime":8,"peakElo":9,"rankedWins":10,"casualWins":11,"winRate":12.5})";
// This piece and the next begin with a comma, as they follow a member that is already there.
// Leaving one out still gives well-formed JSON, so the failure is about the missing member and not
// the syntax.
const std::string presence = R"(,"presence":{"online":true,"lastSeen":1798748100})";
const std::string friends = R"(,"friends":[{"name":"Alex","rank":)" + rank + "}]";

/// A profile whose members between "ladders" and "ranked" are `middle`, followed by `end`.
std::string profile(const std::string& ladders, const std::string& middle,
                    const std::string& end = "") {
    // The 1 is the identity's friend count, separate from the friend list that arrives in
    // `middle`. Both `middle` and `end` must bring their own leading commas.
    return R"({"player":)" + identityWith("1") + R"(,"summary":)" + summary + R"(,"ladders":[)" +
           ladders + "]" + middle + R"(,"ranked":)" + queueSummary + R"(,"casual":)" +
           queueSummary + end + "}";
}
const std::string oneLadder = ladder("no_debuff", "1v1");

// Here elo is a whole fragment with its comma, or nothing, so that cases can tell absent, null and
// 0 apart. Absent and null both encode back as absent, whereas 0 is kept.
std::string entry(int place, const std::string& rankJSON, const std::string& elo) {
    return R"({"place":)" + std::to_string(place) + R"(,"name":"Kestrel","rank":)" + rankJSON +
           elo + R"(,"games":10,"wins":7,"losses":3})";
}

std::string board(const std::string& queue, const std::string& entries) {
    return R"({"board":"no_debuff","queue":")" + queue +
           R"(","displayName":"NoDebuff","season":7,"entries":[)" + entries + "]}";
}

// Damage and pots are passed as text so that a case decides how the number is spelled: 61 as
// damage must come back as 61, and 2.5 as pots must be refused.
std::string side(const std::string& name, int team, const std::string& damage,
                 const std::string& pots, const std::string& tail) {
    return R"({"name":")" + name + R"(","team":)" + std::to_string(team) +
           R"(,"won":true,"kills":1,"hits":30,"criticals":4,"damage":)" + damage + R"(,"pots":)" +
           pots + R"(,"accuracy":71.2,"stolen":0,"eloChange":12)" + tail + "}";
}
std::string side(const std::string& name, int team, const std::string& tail) {
    return side(name, team, "61.5", "3", tail);
}
// Without eloAfter, health and inventory, this is also the text expected back when those three
// arrive as null.
const std::string plainSide = side("Steve", 1, R"(,"combo":4)");

// Leaves the object open: a list entry and a match detail go on differently from here, and whoever
// calls this adds the closing brace.
std::string matchHead(const std::string& mode) {
    return R"({"id":730876001,"mode":")" + mode +
           R"(","format":"1v1","ranked":true,"potions":true,"duration":261,"endedAt":1798698673)";
}

// Writes eloChange itself, which is why the case that lacks it starts from matchHead and closes
// the object on its own.
std::string matchEntry(const std::string& members) {
    return matchHead("no_debuff") + R"(,"won":true,"eloChange":12)" + members + "}";
}

struct Case {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // and underscores only.
    std::string_view name;
    // The record's name in the catalogue, with [] at the end when the document is an array of such
    // records.
    std::string_view type;
    std::string json;
    /// The record encoded back, or the failure's description.
    std::string expected;
    // Cases meant to fail set this to false, and then the whole error text is compared, path and
    // offending value included.
    bool decodes = true;
};

// Without this, GoogleTest would show a failing parameter as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class GameRecordDecoding : public ::testing::TestWithParam<Case> {};

// One body serves both kinds of case: it looks the type up by name, has the catalogue decode and
// encode in a single call, and compares the text or the error. Comparing text makes member order
// and number spelling part of the check.
TEST_P(GameRecordDecoding, DecodesStrictlyAndEncodesBack) {
    const Case& c = GetParam();
    std::string_view name = c.type;
    // "EloPoint[]" gives true and leaves "EloPoint" for the look-up, since the array is passed on
    // separately.
    const bool array = name.ends_with("[]");
    if (array) {
        name.remove_suffix(2);
    }
    const RecordType* type = findRecordType(name);
    ASSERT_NE(type, nullptr) << name;
    const auto encoded = type->reencode(c.json, array);
    if (c.decodes) {
        // This check must be fatal, because reading the value of a failed result is undefined.
        ASSERT_TRUE(encoded) << encoded.error().description();
        EXPECT_EQ(*encoded, c.expected);
    } else {
        ASSERT_FALSE(encoded) << *encoded;
        EXPECT_EQ(encoded.error().description(), c.expected);
    }
}

// An optional member sent as null is dropped on the way back, but 0, false and [] are kept. The
// instant "1970-01-01T00:00:01.5Z" comes back as 1.5, its seconds since 1970. In an array the
// error path starts with the index, so a bad second point gives [1].endedAt. Entries with places
// 7, 2 and 2 are neither sorted nor merged.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameRecordDecoding,
    ::testing::Values(
        // Absent, null and zero.
        Case{"QueueSummaryWithoutEloOrPlace", "QueueSummary",
             R"({"peak":0,"games":0,"wins":0,"losses":0,"winRate":0})",
             R"({"peak":0,"games":0,"wins":0,"losses":0,"winRate":0})"},
        Case{"QueueSummaryWithNullEloAndZeroPlace", "QueueSummary",
             R"({"elo":null,"place":0,"peak":0,"games":0,"wins":0,"losses":0,"winRate":0})",
             R"({"place":0,"peak":0,"games":0,"wins":0,"losses":0,"winRate":0})"},
        Case{"PresenceOnlineNull", "PlayerPresence", R"({"online":null,"lastSeen":0})",
             R"({"lastSeen":0})"},
        Case{"PresenceOnlineFalse", "PlayerPresence",
             R"({"online":false,"lastSeen":"1970-01-01T00:00:01.5Z"})",
             R"({"online":false,"lastSeen":1.5})"},
        Case{"EntryWithoutElo", "LadderEntry", entry(1, rank, ""), entry(1, rank, "")},
        Case{"EntryWithNullElo", "LadderEntry", entry(1, rank, R"(,"elo":null)"),
             entry(1, rank, "")},
        Case{"EntryWithZeroElo", "LadderEntry", entry(1, rank, R"(,"elo":0)"),
             entry(1, rank, R"(,"elo":0)")},
        Case{"SideWithoutEloAfterHealthOrInventory", "MatchSide", plainSide, plainSide},
        Case{"SideWithNullEloAfterHealthAndInventory", "MatchSide",
             side("Steve", 1, R"(,"eloAfter":null,"combo":4,"health":null,"inventory":null)"),
             plainSide},
        Case{"SideWithAnEmptyInventory", "MatchSide",
             side("Steve", 1, R"(,"combo":4,"health":0,"inventory":[])"),
             side("Steve", 1, R"(,"combo":4,"health":0,"inventory":[])")},
        Case{"ProfileWithoutClubOrTitle", "PlayerProfile", profile(oneLadder, presence + friends),
             profile(oneLadder, presence + friends)},
        Case{"ProfileWithNullClubAndTitle", "PlayerProfile",
             profile(oneLadder, presence + R"(,"club":null)" + friends, R"(,"casualTitle":null)"),
             profile(oneLadder, presence + friends)},
        Case{"ProfileWithEmptyLadderAndFriendLists", "PlayerProfile",
             profile("", presence + R"(,"friends":[])"),
             profile("", presence + R"(,"friends":[])")},
        // Numbers: integers where numbers stand, never fractions where integers stand.
        Case{"WholeNumbersInNumberFields", "MatchSide",
             side("Steve", 1, "61", "3", R"(,"combo":4,"health":20)"),
             side("Steve", 1, "61", "3", R"(,"combo":4,"health":20)")},
        Case{"FractionInAnIntegerField", "MatchSide", side("Steve", 1, "61.5", "2.5", ""),
             "pots: expected an integer, found 2.5", false},
        // Wrong types and missing members.
        Case{"ProfileWithoutPresence", "PlayerProfile", profile(oneLadder, friends),
             "presence: missing, expected an object", false},
        Case{"FriendsCountAsAList", "PlayerIdentity", identityWith("[]"),
             "friends: expected an integer, found an array", false},
        Case{"EntryWithoutOwnSide", "MatchEntry", matchEntry(R"(,"opponents":[],"allies":[])"),
             "own: missing, expected an object", false},
        Case{"EntryWithoutEloChange", "MatchEntry",
             matchHead("no_debuff") + R"(,"won":true,"own":)" + plainSide +
                 R"(,"opponents":[],"allies":[]})",
             "eloChange: missing, expected an integer", false},
        Case{"BoardEntryRankWithoutPriority", "Leaderboard",
             board("ranked", entry(1, rank, "") + "," + entry(2, rankWithoutPriority, "")),
             "entries[1].rank.priority: missing, expected an integer", false},
        // Enumerations and mode keys.
        Case{"QueueSpelledWithACapital", "Leaderboard", board("Ranked", ""),
             R"(queue: expected one of "ranked", "casual", found "Ranked")", false},
        Case{"QueueFromAnotherTable", "Leaderboard", board("solo", ""),
             R"(queue: expected one of "ranked", "casual", found "solo")", false},
        Case{"BoardKeepsPlacesAsSent", "Leaderboard",
             board("casual",
                   entry(7, rank, "") + "," + entry(2, rank, "") + "," + entry(2, rank, "")),
             board("casual",
                   entry(7, rank, "") + "," + entry(2, rank, "") + "," + entry(2, rank, ""))},
        Case{"EmptyBoard", "Leaderboard", board("casual", ""), board("casual", "")},
        Case{"ModeKeysKeepAnyText", "EloPoint[]",
             R"([{"endedAt":0,"mode":"No_Debuff","elo":1480,"change":-14},)"
             R"({"endedAt":1,"mode":"","elo":1494,"change":9}])",
             R"([{"endedAt":0,"mode":"No_Debuff","elo":1480,"change":-14},)"
             R"({"endedAt":1,"mode":"","elo":1494,"change":9}])"},
        Case{"ModeKeyAsANumber", "CasualTitle",
             R"({"mode":3,"displayName":"Sumo","division":"Gold I"})",
             "mode: expected a string, found a number", false},
        Case{"BracketAndModeAsTheServiceWritesThem", "LadderStats", ladder("sky_wars", "party"),
             ladder("sky_wars", "party")},
        // Keys in any order, escaped or not; texts stay texts; unknown keys are ignored.
        Case{"KeysInAnyOrder", "PlayerRank",
             R"({"priority":30,"color":"#55FFFF","disp\u006cayName":"MVP","name":"mvp","id":4})",
             rank},
        Case{"UnknownKeysAndATimestampLikeText", "PlayerIdentity",
             identityWith(R"(3,"rank2":{"x":[1,{"y":null}]},"joinedAt":"never")"),
             identityWith("3")},
        Case{"ItemsWithAndWithoutThePrefix", "InventoryItem[]",
             R"([{"slot":1,"item":"minecraft:ender_pearl","count":16,"enchanted":false},)"
             R"({"slot":2,"item":"ender_pearl","count":16,"enchanted":false,"nbt":"{}"}])",
             R"([{"slot":1,"item":"minecraft:ender_pearl","count":16,"enchanted":false},)"
             R"({"slot":2,"item":"ender_pearl","count":16,"enchanted":false}])"},
        // One bad element fails the whole answer.
        Case{"OneBadHistoryPointFailsTheHistory", "EloPoint[]",
             R"([{"endedAt":0,"mode":"sumo","elo":1,"change":1},)"
             R"({"endedAt":"yesterday","mode":"sumo","elo":1,"change":1}])",
             "[1].endedAt: Not an ISO-8601 instant: yesterday", false},
        Case{"OneBadInventoryItemFailsTheMatches", "MatchEntry[]",
             "[" +
                 matchEntry(R"(,"own":)" + plainSide + R"(,"opponents":[)" +
                            side("Alex", 2,
                                 R"(,"combo":1,"inventory":[{"slot":0,"item":"bow","count":1,)"
                                 R"("enchanted":"yes"}])") +
                            R"(],"allies":[])") +
                 "]",
             "[0].opponents[0].inventory[0].enchanted: expected a boolean, found a string", false},
        Case{"EmptySearchAnswer", "PlayerCard[]", "[]", "[]"},
        Case{"DetailKeepsSidesOfOneTeamInOrder", "MatchDetail",
             matchHead("hct") + R"(,"players":[)" + side("B", 1, R"(,"combo":0)") + "," +
                 side("A", 1, R"(,"combo":0)") + "," + side("C", 2, R"(,"combo":0)") + "]}",
             matchHead("hct") + R"(,"players":[)" + side("B", 1, R"(,"combo":0)") + "," +
                 side("A", 1, R"(,"combo":0)") + "," + side("C", 2, R"(,"combo":0)") + "]}"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(PlayerProfile, SummaryForAQueueIsThatQueuesTotals) {
    auto decoded = json::decode<PlayerProfile>(profile(oneLadder, presence + friends));
    ASSERT_TRUE(decoded) << decoded.error().description();
    // Ranked and casual were decoded from the same text with 100 games each; without this change
    // the test could not tell which one was returned.
    decoded->casual.games = 1;
    EXPECT_EQ(decoded->summaryFor(Queue::ranked), decoded->ranked);
    EXPECT_EQ(decoded->summaryFor(Queue::casual), decoded->casual);
    EXPECT_NE(decoded->summaryFor(Queue::ranked), decoded->summaryFor(Queue::casual));
}

// Two copies that differ in one figure separate two notions of sameness: identity looks at the id
// alone, while equality and hashing take in the figures.
TEST(MatchEntry, IdentityIsTheMatchNumberWhateverTheFigures) {
    const auto first = json::decode<MatchEntry>(
        matchEntry(R"(,"own":)" + plainSide + R"(,"opponents":[],"allies":[])"));
    ASSERT_TRUE(first) << first.error().description();
    MatchEntry second = *first;
    second.eloChange = -12;
    EXPECT_EQ(identity(*first), identity(second));
    EXPECT_EQ(identity(*first), 730876001);
    EXPECT_NE(*first, second);
    // Unequal values may share a hash in general. This check shows that eloChange is fed into it;
    // a hash of the id alone would be equal here.
    EXPECT_NE(std::hash<MatchEntry>{}(*first), std::hash<MatchEntry>{}(second));
    // Three insertions, two of them equal, leave two elements. A set that compared by identity
    // would hold one.
    const std::unordered_set<MatchEntry> distinct{*first, second, *first};
    EXPECT_EQ(distinct.size(), 2u);
}

} // namespace
} // namespace tovrin
