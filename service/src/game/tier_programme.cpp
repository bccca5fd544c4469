/*
 * Grows a fixed set of tier tests and placements from the demo population, and writes single
 * records as JSON. The first call that needs the data builds both lists together, and later calls
 * hand out spans over the same constant vectors. Random streams are seeded from player names or a
 * loop index, so the same population yields the same records. Records refer to players, ladders
 * and tests by position, and the writers resolve those positions as they write, a placement
 * nesting its linked test.
 */
#include "game/tier_programme.hpp"

#include "game/record_writers.hpp"
#include "game/seeded_random.hpp"

#include <array>

namespace tovrin::demo::game {

namespace {

constexpr std::int64_t day = 24 * 60 * 60;
constexpr std::int64_t programmeStart = 1767225600; // 2026-01-01T00:00:00Z
constexpr std::array<std::string_view, 3> testers{"Kestrel", "Mira", "NovaBlade"};
/// Points by level (1 = the best), high band first.
constexpr std::int64_t pointsFor(std::int64_t level, bool high) {
    // Level 1 in the high band gives (6 - 1) * 10 + 5 = 55, level 5 in the low band 10. The band
    // is worth half a level, so a better level outscores a worse one whatever the bands.
    return (6 - level) * 10 + (high ? 5 : 0);
}

struct Programme {
    std::vector<TierPlacementRecord> placements;
    std::vector<TierTestRecord> tests;
};

const Programme& programme() {
    // A function-local static is initialised once even when several threads arrive together.
    // Nothing changes it afterwards, so spans into it stay valid until the program exits.
    static const Programme grown = [] {
        Programme made;
        const auto players = Population::instance().players();
        const auto modes = ladderModes();
        for (const Player& player : players) {
            // Every player gets a separate stream, so extra draws for one player do not shift the
            // values of the next.
            SeededRandom random(seedOf(player.name) ^ 0x7135);
            const bool featured = player.index < 3;
            // Featured players get in without a draw. Others need ranked games and then pass about
            // one time in four.
            if (!featured && (player.rankedGames() == 0 || !random.chance(0.25))) {
                continue;
            }
            const std::int64_t boards = featured ? 3 : random.between(1, 3);
            const std::size_t firstLadder = random.next() % modes.size();
            for (std::int64_t b = 0; b < boards; ++b) {
                // Steps of 5 spread a player's boards out: with 8 modes and a start of 6 they are
                // 6, 3 and 0. Three boards differ unless the number of modes divides 10.
                const std::size_t ladder =
                    (firstLadder + static_cast<std::size_t>(b) * 5) % modes.size();
                const bool pe = random.chance(0.3);
                const std::int64_t level = random.between(1, 5);
                const bool high = random.chance(0.4);
                const std::int64_t createdAt = programmeStart + random.between(0, 300) * day;
                // Initialisers in braces run from left to right, so the draws for tester, grades,
                // scores and review delay have a fixed order. Adding or moving a draw changes the
                // later values of this player.
                TierTestRecord test{
                    .id = static_cast<std::int64_t>(made.tests.size()) + 1,
                    .player = player.index,
                    .tester = testers[random.next() % testers.size()],
                    .ladder = ladder,
                    .pe = pe,
                    .level = level,
                    .high = high,
                    .previousLevel = std::nullopt,
                    .previousHigh = std::nullopt,
                    .grades = {random.between(1, 10), random.between(1, 10), random.between(1, 10)},
                    .playerScore = random.between(0, 10),
                    .testerScore = random.between(0, 10),
                    .matchId = std::nullopt,
                    .status = "applied",
                    .reviewer = "Tovrin",
                    .createdAt = createdAt,
                    .reviewedAt = createdAt + random.between(1, 48) * 3600};
                if (random.chance(0.5)) {
                    // Level 1 is the best, so the earlier level is one worse: 3 gives 4, while 5
                    // stays at 5.
                    test.previousLevel = std::min<std::int64_t>(level + 1, 5);
                    test.previousHigh = random.chance(0.5);
                }
                if (random.chance(0.7)) {
                    test.matchId = 500'000 + test.id;
                }
                // Stored before the placement is built, which reads the review time from the back
                // of this list and links to the test by position. A position survives the vector's
                // reallocation, unlike a pointer.
                made.tests.push_back(std::move(test));
                const std::int64_t movement = random.between(0, 2);
                made.placements.push_back(TierPlacementRecord{
                    .id = static_cast<std::int64_t>(made.placements.size()) + 1,
                    .player = player.index,
                    .ladder = ladder,
                    .pe = pe,
                    .level = level,
                    .high = high,
                    .points = pointsFor(level, high),
                    .movement = movement == 0   ? "up"
                                : movement == 1 ? "down"
                                                : "none",
                    .inactive = random.chance(0.1),
                    .updatedAt = *made.tests.back().reviewedAt,
                    .test =
                        random.chance(0.8) ? std::optional(made.tests.size() - 1) : std::nullopt});
            }
        }
        // A few tests of featured players still wait for a reviewer.
        for (std::size_t i = 0; i < 6; ++i) {
            const Player& player = players[(i * 7) % players.size()];
            SeededRandom random(mix({0x9e71, i}));
            // Applied tests are reviewed at most 302 days after the start, so day 330 makes the
            // pending ones the newest, an hour apart.
            const std::int64_t createdAt =
                programmeStart + 330 * day + static_cast<std::int64_t>(i) * 3600;
            // Ids run on from the applied tests, which keeps a test's id equal to its position
            // plus one.
            made.tests.push_back(
                TierTestRecord{.id = static_cast<std::int64_t>(made.tests.size()) + 1,
                               .player = player.index,
                               .tester = testers[i % testers.size()],
                               .ladder = i % modes.size(),
                               .pe = i % 2 == 1,
                               .level = random.between(1, 5),
                               .high = random.chance(0.5),
                               .previousLevel = std::nullopt,
                               .previousHigh = std::nullopt,
                               .grades = {random.between(1, 10), random.between(1, 10)},
                               .playerScore = random.between(0, 10),
                               .testerScore = random.between(0, 10),
                               .matchId = std::nullopt,
                               .status = "pending",
                               .reviewer = std::nullopt,
                               .createdAt = createdAt,
                               .reviewedAt = std::nullopt});
        }
        return made;
    }();
    return grown;
}

} // namespace

std::span<const std::string_view> tierTesters() {
    return testers;
}

std::span<const TierPlacementRecord> tierPlacements() {
    return programme().placements;
}

std::span<const TierTestRecord> tierTests() {
    return programme().tests;
}

void writeTierTest(JsonBuilder& json, const TierTestRecord& test) {
    // Relies on a player's index being their position in players().
    const Player& player = Population::instance().players()[test.player];
    json.beginObject()
        .field("id", test.id)
        .field("name", player.name)
        .field("tester", test.tester)
        .field("board", ladderModes()[test.ladder].key)
        .field("platform", test.pe ? "pe" : "pc")
        .field("level", test.level)
        .field("band", test.high ? "HT" : "LT");
    if (test.previousLevel) {
        json.field("previousLevel", *test.previousLevel);
    }
    if (test.previousHigh) {
        json.field("previousBand", *test.previousHigh ? "HT" : "LT");
    }
    json.key("grades").beginArray();
    for (const std::int64_t grade : test.grades) {
        json.value(grade);
    }
    json.endArray().field("playerScore", test.playerScore).field("testerScore", test.testerScore);
    // A missing match is written as null, whereas a missing previous level, previous band,
    // reviewer or review time leaves its key out.
    if (test.matchId) {
        json.field("matchId", *test.matchId);
    } else {
        json.field("matchId", nullptr);
    }
    json.field("status", test.status);
    if (test.reviewer) {
        json.field("reviewer", *test.reviewer);
    }
    json.field("createdAt", formatDateTimeUTC(test.createdAt));
    if (test.reviewedAt) {
        // Seconds since 1970, the other timestamp form the service uses.
        json.field("reviewedAt", *test.reviewedAt);
    }
    json.endObject();
}

void writeTierPlacement(JsonBuilder& json, const TierPlacementRecord& placement) {
    const Player& player = Population::instance().players()[placement.player];
    json.beginObject().field("id", placement.id).field("name", player.name).key("rank");
    writeRank(json, *player.rank);
    json.field("board", ladderModes()[placement.ladder].key)
        .field("platform", placement.pe ? "pe" : "pc")
        .field("level", placement.level)
        .field("band", placement.high ? "HT" : "LT")
        .field("points", placement.points)
        .field("movement", placement.movement)
        .field("inactive", placement.inactive)
        .field("updatedAt", formatDateTimeUTC(placement.updatedAt));
    // The key is followed at once by the object that writeTierTest writes as its value. A
    // placement without a link omits the key, although its test is still listed in tierTests().
    if (placement.test) {
        json.key("test");
        writeTierTest(json, tierTests()[*placement.test]);
    }
    json.endObject();
}

} // namespace tovrin::demo::game
