// The account, club, staff and tier records: what decodes and what fails, the derived labels and
// the order of staff roles.

#include "tovrin/json/codec.hpp"
#include "tovrin/models/account.hpp"
#include "tovrin/models/club.hpp"
#include "tovrin/models/staff.hpp"
#include "tovrin/models/tier.hpp"
#include "tovrin/record_catalogue.hpp"

#include <gtest/gtest.h>

namespace tovrin {
namespace {

// Stands in for each bare RANK in the fixtures below, which keeps the nested rank object in one
// place.
constexpr std::string_view rank =
    R"({"id":1,"name":"default","displayName":"Player","color":"#AAAAAA","priority":0})";

// Returns the pattern with each RANK replaced by the rank object; a pattern without one comes back
// unchanged. Call it on the finished concatenation, so that the marks inside placement and member
// are replaced along with the rest.
std::string with(std::string_view pattern) {
    std::string text(pattern);
    // The search starts from the beginning again after each replacement, so the loop ends only
    // because the inserted text holds no RANK itself. The match is case-sensitive: the category
    // name "Ranks" would be left alone.
    for (std::size_t at; (at = text.find("RANK")) != std::string::npos;) {
        text.replace(at, 4, rank);
    }
    return text;
}

// Left without its closing brace, so that a case can append further keys. Appending a bare brace
// gives the plain record, while appending a status key gives that key a second time.
const std::string test = R"({"id":7,"name":"Steve","tester":"Mira","board":"sumo","platform":"pc",)"
                         R"("level":3,"band":"HT","grades":[4,5],"playerScore":2,"testerScore":1,)"
                         R"("status":"pending","createdAt":"2026-03-01T10:00:00Z")";
// Open at the end like test, and it carries a RANK mark, so it must pass through with(). Its
// updatedAt is a number where test writes createdAt as ISO 8601 text, so both forms of a time are
// decoded.
const std::string placement =
    R"({"id":1,"name":"Steve","rank":RANK,"board":"sumo","platform":"pe","level":2,"band":"LT",)"
    R"("points":45,"movement":"up","inactive":false,"updatedAt":1767225600)";
// A closed object, unlike placement, that can stand alone or as the "me" of a StaffOverview. It
// still needs with() for its rank.
const std::string member = R"({"id":3,"name":"Mira","rank":RANK,"role":"moderator","sections":[]})";
const std::string lifetime = R"({"playTime":1,"kills":2,"deaths":3,"wins":4,"losses":5,)"
                             R"("killStreak":6,"winStreak":7,"dailyStreak":8})";
// Open at the end, so that potionAccuracy can be appended or left out. The hits value is written
// as a whole number among fractions to show that a floating-point field takes it.
const std::string averages = R"({"matches":1,"hits":3,"criticals":1.5,"damage":2.5,)"
                             R"("duration":100.0,"bestCombo":4,"kills":2)";
// Ends in a comma, so a case must supply the last member, metrics, and the closing brace. It
// copies lifetime and averages while the file's globals are initialised, in order of definition,
// so both must stay above it.
const std::string insights = R"({"name":"Steve","coins":5,"lifetime":)" + lifetime +
                             R"(,"averages":)" + averages + "}" +
                             R"(,"activity":[],"modes":[],"opponents":[],"achievements":[],)";

// The json member owns its text because many cases build it by concatenation, and a view of such a
// temporary would dangle. The type member can be a view, since it is given string literals.
struct DecodingCase {
    std::string_view type;
    std::string json;
    bool decodes;
};

// Reaches the records through the catalogue by name, nested ones as "Outer.Inner", so one loop
// covers them all without naming a C++ type.
TEST(CommunityRecords, DecodeStrictlyAsTheirTablesSay) {
    // Failing cases differ little from a passing neighbour: a required key is missing, 1 stands
    // for a boolean, or 1.5 for an integer. Enumerated strings must match exactly, so the role
    // "Admin" fails; "guard" fails for StaffMember yet passes for TeamMember. A fault deep inside
    // fails the whole document: in the last TierBoard case the first placement is closed as it is,
    // and only the second has the null inactive appended.
    const std::vector<DecodingCase> cases{
        {"AuthIdentity", R"({"configured":true,"authenticated":false})", true},
        {"AuthIdentity", R"({"configured":true,"authenticated":true,"playerName":null})", true},
        {"AuthIdentity", R"({"configured":true})", false},
        {"AuthIdentity", R"({"configured":true,"authenticated":1})", false},
        {"AppSession", R"({"token":"t","expiresAt":"2026-12-31T08:00:00.123456Z"})", true},
        {"AppSession", R"({"token":"t","expiresAt":"tomorrow"})", false},
        {"AuthLinkCode", R"({"code":"ABCD","expiresAt":1767225600.5})", true},
        {"AccountInsights", insights + R"("metrics":{}})", true},
        {"AccountInsights", insights + R"("metrics":{"a":1,"b":-2}})", true},
        {"AccountInsights", insights + R"("metrics":{"a":1.5}})", false},
        {"AccountInsights", insights + R"("metrics":{"a":"1"}})", false},
        {"AccountInsights.Lifetime", lifetime, true},
        {"AccountInsights.Lifetime",
         R"({"playTime":1,"kills":3.5,"deaths":3,"wins":4,"losses":5,"killStreak":6,)"
         R"("winStreak":7,"dailyStreak":8})",
         false},
        {"AccountInsights.Averages", averages + "}", true},
        {"AccountInsights.Averages", averages + R"(,"potionAccuracy":null})", true},
        {"AccountInsights.Averages", averages + R"(,"potionAccuracy":"high"})", false},
        {"AccountInsights.ActivityDay", R"({"day":"2026-12-30T00:00:00Z","games":1,"wins":0})",
         true},
        {"AccountInsights.ModeShare", R"({"mode":"never_seen","games":1,"wins":0})", true},
        {"AccountInsights.UnlockedAchievement", R"({"id":"x","unlockedAt":"soon"})", false},
        {"ClubCard",
         R"({"place":1,"name":"N","tag":"T","elo":1,"wins":1,"losses":1,)"
         R"("members":1,"memberLimit":1,"motto":""})",
         true},
        {"ClubCard",
         R"({"place":1,"name":"N","tag":"T","elo":1,"wins":1,"losses":1,)"
         R"("members":1,"memberLimit":1})",
         false},
        {"ClubTournament",
         R"({"id":1,"mode":"sumo","clubs":4,"fee":1,"pot":4,"championName":)"
         R"("A","championTag":"A","championPrize":3,"runnerUpName":"B",)"
         R"("endedAt":1})",
         true},
        {"ClubUpgrade", R"({"limit":20,"maxLimit":50})", true},
        {"ClubWarSide", R"({"name":"N","tag":"T","elo":1,"players":[]})", true},
        {"ClubWarSide", R"({"name":"N","tag":"T","elo":1,"players":["a",2]})", false},
        {"StaffMember", with(member), true},
        {"StaffMember", with(R"({"id":3,"name":"M","rank":RANK,"role":"Admin","sections":[]})"),
         false},
        {"StaffMember", with(R"({"id":3,"name":"M","rank":RANK,"role":"guard","sections":[]})"),
         false},
        {"StaffOverview", with(R"({"me":)" + member + R"(,"queue":{},"recent":[]})"), true},
        {"StaffOverview",
         with(R"({"me":)" + member + R"(,"queue":{"pc":2,"weird key":3},"recent":[]})"), true},
        {"StaffOverview",
         with(R"({"me":{"id":3,"name":"M","rank":RANK,"role":"helper","sections":[]},)"
              R"("queue":{},"recent":[]})"),
         false},
        {"TeamMember",
         with(R"({"name":"G","rank":RANK,"role":"guard","lastSeen":1,"bans":0,)"
              R"("mutes":0,"kicks":0,"tests":0,"testsWeek":0})"),
         true},
        {"StaffPlayerCard",
         with(R"({"name":"S","rank":RANK,"firstSeen":1,"lastSeen":2,)"
              R"("playTime":3,"punishments":[],"alts":[],"tiers":[],)"
              R"("history":[],"canPunish":false,"canRank":false})"),
         true},
        {"StaffPlayerCard",
         with(R"({"name":"S","rank":RANK,"firstSeen":1,"lastSeen":2,)"
              R"("playTime":3,"punishments":[],"alts":[],"tiers":[)" +
              placement +
              R"(,"band":"lt"}],)"
              R"("history":[],"canPunish":false,"canRank":false})"),
         false},
        {"StaffActionResult", R"({"sent":false,"output":""})", true},
        {"StoreCatalogue",
         R"({"currency":"EUR","categories":[{"id":1,"name":"Ranks","items":[]}]})", true},
        {"StoreCatalogue", R"({"categories":{}})", false},
        {"TierTest", test + "}", true},
        {"TierTest", test + R"(,"status":"approved"})", false},
        {"TierTest", test + R"(,"previousBand":null})", true},
        {"TierTest", test + R"(,"previousBand":"MT"})", false},
        {"TierTest", test + R"(,"platform":"PC"})", false},
        {"TierPlacement", with(placement + "}"), true},
        {"TierPlacement", with(placement + R"(,"test":null})"), true},
        {"TierPlacement", with(placement + R"(,"test":)" + test + "}}"), true},
        {"TierPlacement", with(placement + R"(,"test":)" + test + R"(,"grades":[1.5]}})"), false},
        {"TierPlacement", with(placement + R"(,"band":"lt"})"), false},
        {"TierPlacement", with(placement + R"(,"movement":"sideways"})"), false},
        {"TierBoard",
         R"({"board":"sumo","displayName":"Sumo","platform":"pc","season":7,)"
         R"("criteria":[],"columns":[]})",
         true},
        {"TierBoard",
         R"({"board":"sumo","displayName":"Sumo","platform":"pc","season":7,)"
         R"("criteria":[],"columns":[{"level":1,"players":[]}]})",
         true},
        {"TierBoard",
         with(R"({"board":"sumo","displayName":"Sumo","platform":"pc","season":7,)"
              R"("criteria":[],"columns":[{"level":1,"players":[)" +
              placement + R"(},)" + placement + R"(,"inactive":null}]}]})"),
         false},
    };
    for (const DecodingCase& c : cases) {
        // An unknown name yields null, and the ASSERT then leaves the test before the pointer is
        // used, so the cases after it do not run.
        const RecordType* type = findRecordType(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        const auto decoded = type->reencode(c.json, false);
        // The message shows the re-encoded text when decoding worked and the error when it did
        // not, so a mismatch in either direction explains itself.
        EXPECT_EQ(decoded.has_value(), c.decodes)
            << c.type << " " << c.json << ": "
            << (decoded ? *decoded : decoded.error().description());
    }
}

// An optional field left out of the JSON must come back empty, distinct from one sent as 0.0 or
// false.
TEST(CommunityRecords, AbsenceIsKeptApartFromZeroFalseAndEmpty) {
    const auto identity =
        json::decode<AuthIdentity>(R"({"configured":true,"authenticated":false})");
    ASSERT_TRUE(identity);
    EXPECT_EQ(*identity, (AuthIdentity{true, false, std::nullopt, std::nullopt}));
    // The empty third member must leave no key at all, not even a null, while the fourth appears
    // as "staff".
    EXPECT_EQ(json::encode(AuthIdentity{true, false, std::nullopt, "admin"}),
              R"({"configured":true,"authenticated":false,"staff":"admin"})");

    const auto zero =
        json::decode<AccountInsights::Averages>(averages + R"(,"potionAccuracy":0.0})");
    const auto absent = json::decode<AccountInsights::Averages>(averages + "}");
    ASSERT_TRUE(zero && absent);
    // An empty optional never equals 0.0, so this passes only if the value was present. The check
    // on absent below tests presence, not the number.
    EXPECT_EQ(zero->potionAccuracy, 0.0);
    EXPECT_FALSE(absent->potionAccuracy);
    // The JSON holds 3 without a fraction.
    EXPECT_EQ(absent->hits, 3.0);

    const auto card = json::decode<StaffPlayerCard>(
        with(R"({"name":"S","rank":RANK,"online":false,"firstSeen":1,"lastSeen":2,"playTime":3,)"
             R"("punishments":[],"alts":[],"tiers":[],"history":[],"canPunish":true,)"
             R"("canRank":false})"));
    ASSERT_TRUE(card);
    // Compared with false instead of using EXPECT_FALSE, which an empty optional would pass as
    // well.
    EXPECT_EQ(card->online, false);
    EXPECT_FALSE(card->device);

    const auto tournament = json::decode<ClubTournament>(
        R"({"id":1,"mode":"sumo","clubs":4,"fee":1,"pot":4,"championName":"A","championTag":"A",)"
        R"("championPrize":3,"runnerUpName":"B","endedAt":1})");
    ASSERT_TRUE(tournament);
    // The runner-up's name and tag are independent: one may be given without the other.
    EXPECT_EQ(tournament->runnerUpName, "B");
    EXPECT_FALSE(tournament->runnerUpTag);

    const auto day = json::decode<AccountInsights::ActivityDay>(
        R"({"day":"2026-12-30T00:00:00Z","games":1,"wins":0})");
    ASSERT_TRUE(day);
    // The day is compared with the text exactly as the JSON gave it.
    EXPECT_EQ(day->day, "2026-12-30T00:00:00Z");
}

// Both documents hold the same three queue pairs in a different order, so the order of keys must
// affect neither equality nor the hash.
TEST(CommunityRecords, MapsKeepEveryPairAndCompareAsSets) {
    const auto a = json::decode<StaffOverview>(
        with(R"({"me":)" + member + R"(,"queue":{"pe":3,"pc":2,"":0},"recent":[]})"));
    const auto b = json::decode<StaffOverview>(
        with(R"({"me":)" + member + R"(,"queue":{"":0,"pc":2,"pe":3},"recent":[]})"));
    ASSERT_TRUE(a && b);
    // The empty key and its zero count must survive as an ordinary pair.
    EXPECT_EQ(a->queue, (std::map<std::string, std::int64_t>{{"", 0}, {"pc", 2}, {"pe", 3}}));
    EXPECT_EQ(*a, *b);
    // Equal values need equal hashes, or unordered containers would fail to find them.
    EXPECT_EQ(json::hashValue(*a), json::hashValue(*b));
    // Each operand tests whether an optional is present, so a count decoded as a present zero
    // would also fail here.
    EXPECT_FALSE(a->online || a->pendingReviews || a->myTestsWeek || a->myTests || a->activeBans ||
                 a->activeMutes);
}

// The label is the band's letters followed by the level in decimal: low and 12 give "LT12". Zero
// and negative levels are neither clamped nor hidden, so low and -2 give "LT-2".
TEST(CommunityRecords, TierLabelsJoinBandAndLevel) {
    const std::vector<std::tuple<TierBand, std::int64_t, std::string>> cases{
        {TierBand::high, 3, "HT3"},
        {TierBand::low, 12, "LT12"},
        {TierBand::low, 0, "LT0"},
        {TierBand::high, 10, "HT10"},
        {TierBand::low, -2, "LT-2"}};
    for (const auto& [band, level, label] : cases) {
        // TierPlacement and TierBadge each offer label(), so both are checked against the same
        // cases to keep them in step. Only band and level are set.
        TierPlacement held;
        held.band = band;
        held.level = level;
        TierBadge badge;
        badge.band = band;
        badge.level = level;
        EXPECT_EQ(held.label(), label);
        EXPECT_EQ(badge.label(), label);
    }
}

// Order follows seniority: tester, at level 40, is below moderator, which is below admin and
// owner, at level 100. A role inserted between them needs a level that keeps these comparisons
// true.
TEST(CommunityRecords, StaffRolesCompareByLevel) {
    using enum StaffRole;
    EXPECT_LT(moderator, admin);
    EXPECT_LT(moderator, owner);
    EXPECT_GT(moderator, tester);
    EXPECT_LT(tester, moderator);
    EXPECT_EQ(admin, admin);
    // Equal roles must not be less than each other, as sorting requires of a strict ordering.
    EXPECT_FALSE(admin < admin);
    EXPECT_LE(admin, admin);
    EXPECT_GE(owner, admin);
    EXPECT_EQ(staffLevel(tester), 40);
    EXPECT_EQ(staffLevel(owner), 100);
    EXPECT_EQ(json::fromWire<StaffRole>("moderator"), moderator);
    EXPECT_FALSE(json::fromWire<StaffRole>("Moderator"));
}

TEST(CommunityRecords, TierEnumerationsMatchTheirWireStringsExactly) {
    EXPECT_EQ(json::fromWire<TierPlatform>("pe"), TierPlatform::pe);
    EXPECT_FALSE(json::fromWire<TierPlatform>("PE"));
    // The comparison fixes both the order and the number of platforms, so adding one means
    // changing this line.
    EXPECT_EQ(json::allCases<TierPlatform>(), (std::array{TierPlatform::pc, TierPlatform::pe}));
    EXPECT_EQ(json::toWire(TierBand::low), "LT");
    EXPECT_FALSE(json::fromWire<TierTestStatus>("Pending"));
    // "none" is a movement in its own right: an empty result, meaning an unknown string, would not
    // equal it.
    EXPECT_EQ(json::fromWire<TierMovement>("none"), TierMovement::none);
}

} // namespace
} // namespace tovrin
