// The fixtures are answers of the demo service, kept as files: a full profile, a board of 1,000
// entries, 100 matches with inventories, a club, tier boards, account insights, staff cards and
// one of each other answer. Every one decodes, encodes and decodes again to an equal record.

#include "fs/files.hpp"
#include "support/json_comparison.hpp"
#include "tovrin/item_texture.hpp"
#include "tovrin/json/codec.hpp"
#include "tovrin/models/account.hpp"
#include "tovrin/models/club.hpp"
#include "tovrin/models/leaderboard.hpp"
#include "tovrin/models/match.hpp"
#include "tovrin/models/player.hpp"
#include "tovrin/models/staff.hpp"
#include "tovrin/models/tier.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace tovrin {
namespace {

const std::filesystem::path fixtures = TOVRIN_FIXTURES_DIR;

// Reports a failure with EXPECT rather than ASSERT, since ASSERT returns without a value and
// cannot be used in a function that returns a record. After a failed decode the caller gets a
// default Record, so Record must be default constructible, and later checks still run.
template <class Record>
Record decodedFixture(const char* name) {
    const auto text = fs::readWholeFile(fixtures / name);
    EXPECT_TRUE(text) << name;
    auto decoded = json::decode<Record>(text.value_or(""));
    // The streamed message is evaluated only when the check fails, so error() is not called on a
    // successful decode.
    EXPECT_TRUE(decoded) << name << ": " << decoded.error().description();
    return decoded.value_or(Record{});
}

/// Decodes the fixture, encodes the record and decodes that again: the same record, and an
/// encoding that holds every key of the fixture with its value and nothing else, so that a field
/// dropped from decoding and encoding alike shows as a missing key.
template <class Record>
void expectRoundTrip(const char* name) {
    const Record decoded = decodedFixture<Record>(name);
    const auto encoded = json::encode(decoded);
    // ASSERT leaves the function here, because the next step dereferences the encoded text. The
    // same holds for the second decode below.
    ASSERT_TRUE(encoded) << name;
    const auto again = json::decode<Record>(*encoded);
    ASSERT_TRUE(again) << name << ": " << again.error().description();
    EXPECT_EQ(*again, decoded) << name;
    // Equal records must hash equally, so this checks that hashing agrees with the equality tested
    // just above.
    EXPECT_EQ(json::hashValue(*again), json::hashValue(decoded)) << name;

    // The encoding is compared with the raw fixture text, not with another decoded record, since
    // two records would lack the same dropped field and still be equal.
    const auto differences = testing::JsonComparison::differences(
        fs::readWholeFile(fixtures / name).value_or(""), *encoded);
    std::string shown;
    // At most 20 differences are listed to keep the message readable, while the total is still
    // printed: one key missing from each of 1,000 board entries would show 20 lines and a count of
    // 1000.
    for (std::size_t i = 0; i < differences.size() && i < 20; ++i) {
        shown += "\n  " + differences[i];
    }
    EXPECT_TRUE(differences.empty())
        << name << ": " << differences.size() << " differences between the fixture and the encoding"
        << shown;
}

// A failed ASSERT inside the helper returns only from that call, so the fixtures after it are
// still checked.
TEST(RecordFixtures, EncodeThenDecodeGivesEqualRecords) {
    expectRoundTrip<PlayerProfile>("player_profile.json");
    expectRoundTrip<PlayerProfile>("player_profile_newcomer.json");
    expectRoundTrip<LadderStats>("ladder_stats.json");
    expectRoundTrip<std::vector<PlayerCard>>("player_search.json");
    expectRoundTrip<std::vector<EloPoint>>("elo_history.json");
    expectRoundTrip<Leaderboard>("leaderboard.json");
    expectRoundTrip<Leaderboard>("leaderboard_casual.json");
    expectRoundTrip<std::vector<MatchEntry>>("matches.json");
    expectRoundTrip<MatchDetail>("match_detail.json");
    expectRoundTrip<ClubProfile>("club_profile.json");
    expectRoundTrip<ClubSeason>("club_season.json");
    expectRoundTrip<std::vector<ClubTournament>>("club_tournaments.json");
    expectRoundTrip<TierBoard>("tier_board.json");
    expectRoundTrip<TierOverall>("tier_overall.json");
    expectRoundTrip<PlayerTiers>("player_tiers.json");
    expectRoundTrip<AccountInsights>("account_insights.json");
    expectRoundTrip<StaffOverview>("staff_overview.json");
    expectRoundTrip<StaffPlayerCard>("staff_player_card.json");
    expectRoundTrip<std::vector<TesterStats>>("tester_stats.json");
}

// Contrasts a profile with its optional parts filled against a newcomer's, where they are absent.
TEST(RecordFixtures, TheFullProfileFillsEverySection) {
    const auto steve = decodedFixture<PlayerProfile>("player_profile.json");
    EXPECT_EQ(steve.player.name, "Steve");
    EXPECT_EQ(steve.ladders.size(), 13u);
    EXPECT_TRUE(steve.presence.online.has_value());
    EXPECT_TRUE(steve.club.has_value());
    EXPECT_FALSE(steve.friends.empty());
    // The friend count stored with the player must match the length of the list. The cast avoids
    // comparing a signed with an unsigned number.
    EXPECT_EQ(steve.player.friends, static_cast<std::int64_t>(steve.friends.size()));
    // Tests that both optionals hold a value, whatever that value is.
    EXPECT_TRUE(steve.ranked.elo && steve.ranked.place);
    EXPECT_TRUE(steve.casualTitle.has_value());
    EXPECT_EQ(steve.summaryFor(Queue::ranked), steve.ranked);

    const auto newcomer = decodedFixture<PlayerProfile>("player_profile_newcomer.json");
    EXPECT_FALSE(newcomer.club);
    EXPECT_FALSE(newcomer.casualTitle);
    EXPECT_TRUE(newcomer.friends.empty());
    EXPECT_FALSE(newcomer.ranked.elo);
    EXPECT_FALSE(newcomer.ranked.place);
    // A newcomer has no elo or place, yet the number of games is 0 rather than missing.
    EXPECT_EQ(newcomer.ranked.games, 0);
}

TEST(RecordFixtures, BoardsAndMatchesKeepTheServiceOrder) {
    const auto board = decodedFixture<Leaderboard>("leaderboard.json");
    // ASSERT stops the test on a wrong size, because front() and back() below are undefined on an
    // empty vector.
    ASSERT_EQ(board.entries.size(), 1000u);
    EXPECT_EQ(board.queue, Queue::ranked);
    EXPECT_TRUE(
        std::ranges::all_of(board.entries, [](const auto& e) { return e.elo.has_value(); }));
    EXPECT_EQ(board.entries.front().place, 1);
    EXPECT_EQ(board.entries.back().place, 1000);

    // Casual entries carry no elo, the opposite of the ranked board above.
    const auto casual = decodedFixture<Leaderboard>("leaderboard_casual.json");
    EXPECT_EQ(casual.queue, Queue::casual);
    EXPECT_TRUE(
        std::ranges::none_of(casual.entries, [](const auto& e) { return e.elo.has_value(); }));

    const auto matches = decodedFixture<std::vector<MatchEntry>>("matches.json");
    ASSERT_EQ(matches.size(), 100u);
    std::size_t inventories = 0;
    std::size_t items = 0;
    std::size_t textured = 0;
    for (std::size_t i = 0; i < matches.size(); ++i) {
        EXPECT_EQ(matches[i].own.name, "Steve");
        // The first match has no predecessor, and i - 1 would wrap around for i = 0.
        if (i > 0) {
            // Matches run from newest to oldest, and equal end times are allowed.
            EXPECT_LE(matches[i].endedAt, matches[i - 1].endedAt);
        }
        // Matches without an inventory are skipped, so the totals below cover only those that have
        // one.
        if (const auto& inventory = matches[i].own.inventory) {
            ++inventories;
            items += inventory->size();
            textured += std::ranges::count_if(*inventory, [](const InventoryItem& item) {
                return ItemTexture::asset(item.item).has_value();
            });
        }
    }
    EXPECT_GT(inventories, 80u);
    // Requires more than five items per inventory on average: 81 inventories need at least 406
    // items.
    EXPECT_GT(items, 5 * inventories);
    // Multiplying both sides checks for more than 90 percent without integer division, which would
    // round: of 1,000 items, at least 901 need a texture.
    EXPECT_GT(textured * 10, items * 9) << "most items of the kits have a texture";

    const auto detail = decodedFixture<MatchDetail>("match_detail.json");
    EXPECT_EQ(detail.mode, ModeKey::hct);
    EXPECT_EQ(detail.players.size(), 4u);
}

} // namespace
} // namespace tovrin
