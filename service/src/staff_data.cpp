/*
 * Builds the JSON behind the staff pages from the demo population, the tier records and a small
 * fixed team. Roles become numeric levels through staffLevelOf, and those levels decide which
 * sections, figures and permissions a viewer gets. Invented details are drawn from generators
 * seeded with the player's name, and most times are counted back from nowSeconds. Functions that
 * take a viewer expect someone with a staff seat, so callers should settle that with staffRoleOf
 * first.
 */
#include "tovrin/demo/staff_data.hpp"

#include "game/population.hpp"
#include "game/record_writers.hpp"
#include "game/seeded_random.hpp"
#include "game/tier_programme.hpp"
#include "tovrin/demo/demo_data.hpp"
#include "tovrin/demo/json_builder.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace tovrin::demo {

namespace {

using namespace game;

constexpr std::int64_t day = 24 * 60 * 60;

// The role must be one that staffLevelOf knows; any other text ranks as level 0.
struct StaffSeat {
    std::int64_t id;
    std::string_view name;
    std::string_view role;
};

// Names must match the population's spelling exactly: seatOf compares them with the stored player
// name, and playerNamed dereferences the lookup. The order matters too, since the log and the
// punishment lists pick their staff by position.
constexpr std::array<StaffSeat, 4> team{{
    {1, "Tovrin", "owner"},
    {2, "NovaBlade", "admin"},
    {3, "Mira", "moderator"},
    {4, "Kestrel", "tester"},
}};

// Goes through the population first, so whatever spelling its find accepts is turned into the
// stored name before the team is searched. The pointer leads into the constant team array and
// stays valid for the whole run. Null means no such player, or a player without a seat.
const StaffSeat* seatOf(std::string_view name) {
    const Player* player = Population::instance().find(name);
    if (player == nullptr) {
        return nullptr;
    }
    const auto found = std::ranges::find(team, std::string_view{player->name}, &StaffSeat::name);
    return found == team.end() ? nullptr : &*found;
}

// For names known to be players, such as those in team; there is no check for a failed lookup.
const Player& playerNamed(std::string_view name) {
    return *Population::instance().find(name);
}

// Folds ASCII letters only; other bytes, including those of UTF-8 characters, stay as they are.
std::string lowered(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

void writeLogRow(JsonBuilder& json, std::string_view staff, std::string_view action,
                 std::string_view target, std::string_view details, std::int64_t at) {
    json.beginObject()
        .field("staff", staff)
        .field("action", action)
        .field("target", target)
        .field("details", details)
        .field("at", formatDateTimeUTC(at))
        .endObject();
}

/// The staff log: the same dozen actions, an hour or more apart, ending before `nowSeconds`.
void writeRecentLog(JsonBuilder& json, std::int64_t nowSeconds, std::string_view onlyTarget = {}) {
    constexpr std::array<std::array<std::string_view, 3>, 6> actions{{
        {"ban", "Griefer42", "7d: griefing at spawn"},
        {"mute", "xXSumoKingXx", "1h: spam in chat"},
        {"tier", "Kestrel", "HT2 on no_debuff"},
        {"rank", "Alex", "vip"},
        {"kick", "Newcomer", "AFK in a ranked queue"},
        {"pardon", "Pixel Knight", "mute lifted on appeal"},
    }};
    // Rounding down to the hour keeps the log steady between calls within one hour. At 100000 the
    // hour is 97200, so the first entry is dated 86400 and the sixth 32400, three hours apart and
    // newest first.
    const std::int64_t hour = nowSeconds - nowSeconds % 3600;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // An empty onlyTarget keeps every row. A skipped row still uses up its index, so an action
        // has the same time and staff member in the full log and in a player's history.
        if (!onlyTarget.empty() && lowered(actions[i][1]) != lowered(onlyTarget)) {
            continue;
        }
        // With four seats, the fifth and sixth actions go to the first and second again.
        writeLogRow(json, team[i % team.size()].name, actions[i][0], actions[i][1], actions[i][2],
                    hour - static_cast<std::int64_t>(i + 1) * 3 * 3600);
    }
}

void writeMember(JsonBuilder& json, const StaffSeat& seat) {
    json.beginObject().field("id", seat.id).field("name", seat.name).key("rank");
    writeRank(json, *playerNamed(seat.name).rank);
    json.field("role", seat.role).key("sections").beginArray();
    // Sections add up with the level: a tester gets only tiers, a moderator also players and
    // punishments, an admin or owner all five.
    const std::int64_t level = staffLevelOf(seat.role);
    json.value("tiers");
    if (level >= staffLevelOf("moderator")) {
        json.value("players").value("punishments");
    }
    if (level >= staffLevelOf("admin")) {
        json.value("ranks").value("team");
    }
    json.endArray().endObject();
}

} // namespace

// Only the order of these numbers matters to the comparisons here. An unknown role gives 0, and
// thresholds are looked up by name as well, so a misspelt threshold would let everyone through.
std::int64_t staffLevelOf(std::string_view role) {
    if (role == "owner") {
        return 100;
    }
    if (role == "admin") {
        return 90;
    }
    if (role == "moderator") {
        return 50;
    }
    return role == "tester" ? 40 : 0;
}

std::optional<std::string_view> staffRoleOf(std::string_view name) {
    const StaffSeat* seat = seatOf(name);
    return seat != nullptr ? std::optional(seat->role) : std::nullopt;
}

// The viewer must hold a seat, because the result of seatOf is dereferenced unchecked. The same
// goes for staffOverviewJSON and tierTestsJSON.
std::string staffMemberJSON(std::string_view viewer) {
    JsonBuilder json;
    writeMember(json, *seatOf(viewer));
    return json.str();
}

std::string staffOverviewJSON(std::string_view viewer, std::int64_t nowSeconds) {
    const StaffSeat& seat = *seatOf(viewer);
    std::int64_t mine = 0;
    std::int64_t pending = 0;
    // One pass gathers both figures: mine counts this viewer's tests whatever their status,
    // pending counts everybody's.
    for (const TierTestRecord& test : tierTests()) {
        mine += test.tester == seat.name ? 1 : 0;
        pending += test.status == "pending" ? 1 : 0;
    }
    JsonBuilder json;
    json.beginObject().key("me");
    writeMember(json, seat);
    json.field("online", onlinePlayersAt(nowSeconds))
        .key("queue")
        .beginObject()
        .field("pc", 5)
        .field("pe", 3)
        .endObject();
    // Testers see the tier figures only; moderators and above the punishment figures too.
    json.field("pendingReviews", pending).field("myTestsWeek", mine % 7).field("myTests", mine);
    // Below moderator the two fields are left out altogether, not sent as zero.
    if (staffLevelOf(seat.role) >= staffLevelOf("moderator")) {
        json.field("activeBans", 14).field("activeMutes", 6);
    }
    json.key("recent").beginArray();
    writeRecentLog(json, nowSeconds);
    json.endArray().endObject();
    return json.str();
}

std::string staffTeamJSON(std::int64_t nowSeconds) {
    JsonBuilder json;
    json.beginArray();
    for (const StaffSeat& seat : team) {
        // Seeding from the name ties the figures to the person. The search and the card mix in
        // other constants, so their generators start from different seeds. The draws below run in
        // the order written, so a new one in the middle shifts those after it.
        SeededRandom random(seedOf(seat.name) ^ 0x57af);
        const Player& player = playerNamed(seat.name);
        json.beginObject().field("name", player.name).key("rank");
        writeRank(json, *player.rank);
        json.field("role", seat.role);
        // A player who hides their presence gets no online field at all, so the page can tell
        // hidden from offline.
        if (player.presence != PresenceSharing::hidden) {
            json.field("online", player.presence == PresenceSharing::online);
        }
        json.field("lastSeen", formatDateTimeUTC(nowSeconds - random.between(60, 5 * day)))
            .field("bans", random.between(0, 400))
            .field("mutes", random.between(0, 900))
            .field("kicks", random.between(0, 300))
            .field("tests", random.between(0, 250))
            .field("testsWeek", random.between(0, 12))
            .endObject();
    }
    json.endArray();
    return json.str();
}

std::string staffRanksJSON() {
    JsonBuilder json;
    json.beginArray();
    for (const Rank& rank : allRanks()) {
        writeRank(json, rank);
    }
    json.endArray();
    return json.str();
}

std::string staffPlayerSearchJSON(std::string_view query, std::int64_t nowSeconds) {
    // Both sides are folded, so the search is a case-insensitive substring match: "KNIGHT" finds
    // "Pixel Knight". An empty query is contained in every name and returns the first 20 players.
    const std::string wanted = lowered(query);
    JsonBuilder json;
    json.beginArray();
    std::size_t found = 0;
    for (const Player& player : Population::instance().players()) {
        // Only matches count towards the limit of 20, and the answer does not say whether more
        // exist.
        if (found == 20) {
            break;
        }
        if (lowered(player.name).find(wanted) == std::string::npos) {
            continue;
        }
        ++found;
        SeededRandom random(seedOf(player.name) ^ 0x5ea7);
        json.beginObject().field("name", player.name).key("rank");
        writeRank(json, *player.rank);
        json.field("lastSeen", formatDateTimeUTC(nowSeconds - random.between(60, 40 * day)))
            .endObject();
    }
    json.endArray();
    return json.str();
}

std::optional<std::string> staffPlayerCardJSON(std::string_view name, std::string_view viewer,
                                               std::int64_t nowSeconds) {
    const Player* player = Population::instance().find(name);
    if (player == nullptr) {
        return std::nullopt;
    }
    SeededRandom random(seedOf(player->name) ^ 0xca2d);
    // The viewer must have a staff role, since the optional is dereferenced unchecked. The target
    // may be anyone; a player without a seat gets level 0.
    const std::int64_t viewerLevel = staffLevelOf(*staffRoleOf(viewer));
    const auto targetRole = staffRoleOf(player->name);
    const std::int64_t targetLevel = targetRole ? staffLevelOf(*targetRole) : 0;

    JsonBuilder json;
    json.beginObject().field("name", player->name).key("rank");
    writeRank(json, *player->rank);
    if (player->presence != PresenceSharing::hidden) {
        json.field("online", player->presence == PresenceSharing::online);
    }
    json.field("firstSeen", formatDateTimeUTC(player->joinedAt))
        .field("lastSeen", formatDateTimeUTC(nowSeconds - random.between(60, 20 * day)))
        .field("playTime", (player->rankedGames() + player->casualGames()) * 210);
    // The device field is missing when the chance fails, so readers must treat it as optional.
    if (random.chance(0.8)) {
        constexpr std::array<std::string_view, 3> devices{"Windows", "Android", "iOS"};
        json.field("device", devices[random.next() % devices.size()]);
    }
    json.key("punishments").beginArray();
    // A banned player has exactly three entries, the last being the ban. The draw is skipped for
    // them, which also shifts the later draws.
    const std::int64_t count = player->banned ? 3 : random.between(0, 2);
    for (std::int64_t i = 0; i < count; ++i) {
        const bool latest = i == count - 1;
        // Entries run oldest first, 20 days apart: three of them date from 60, 40 and 20 days ago.
        // With the 30 days given to banned players, the first two have ended and the ban has 10
        // left, which agrees with its active flag. Other players' entries last one day and are
        // over.
        const std::int64_t createdAt = nowSeconds - (count - i) * 20 * day;
        // The id reserves ten numbers per player: index 12 gives 121, 122 and 123. More than ten
        // entries would run into the next player's ids.
        json.beginObject()
            .field("id", static_cast<std::int64_t>(player->index) * 10 + i + 1)
            .field("type", latest && player->banned ? "ban" : "mute")
            .field("reason", latest && player->banned ? "Griefing at spawn" : "Spam in chat")
            .field("executor", team[static_cast<std::size_t>(i) % team.size()].name)
            .field("createdAt", formatDateTimeUTC(createdAt))
            .field("expiresAt", formatDateTimeUTC(createdAt + (player->banned ? 30 : 1) * day))
            .field("active", latest && player->banned)
            .endObject();
    }
    json.endArray().key("alts").beginArray();
    // A banned player always gets an alt; the random draw happens only for the others.
    if (player->banned || random.chance(0.2)) {
        // Steps 997 places through the population and wraps at its end: among 1000 players, index
        // 12 leads to index 9.
        const Player& alt =
            Population::instance()
                .players()[(player->index + 997) % Population::instance().players().size()];
        json.beginObject().field("name", alt.name).key("rank");
        writeRank(json, *alt.rank);
        json.field("via", "device").field("banned", alt.banned).endObject();
    }
    json.endArray().key("tiers").beginArray();
    // Placements refer to players by index, not by name.
    for (const TierPlacementRecord& placement : tierPlacements()) {
        if (placement.player == player->index) {
            writeTierPlacement(json, placement);
        }
    }
    json.endArray().key("history").beginArray();
    // History is the shared log filtered to this player, so it is empty for anyone the log does
    // not name. The permissions after it need both a minimum role and a target strictly below the
    // viewer: a moderator at 50 may punish a tester at 40, but not another moderator or
    // themselves.
    writeRecentLog(json, nowSeconds, player->name);
    json.endArray()
        .field("canPunish", viewerLevel >= staffLevelOf("moderator") && targetLevel < viewerLevel)
        .field("canRank", viewerLevel >= staffLevelOf("admin") && targetLevel < viewerLevel)
        .endObject();
    return json.str();
}

std::string tierQueueJSON(std::int64_t nowSeconds) {
    const auto players = Population::instance().players();
    const auto modes = ladderModes();
    JsonBuilder json;
    json.beginArray();
    for (std::int64_t position = 1; position <= 8; ++position) {
        // The stride of 131 spreads the queue over the population: position 1 takes index 131 and
        // position 2 index 262, wrapped to its size. Neither players nor modes may be empty, as
        // both sizes serve as divisors.
        const Player& player = players[static_cast<std::size_t>(position * 131) % players.size()];
        json.beginObject().field("position", position).field("name", player.name).key("rank");
        writeRank(json, *player.rank);
        // Boards rotate with the position, and positions 3 and 6 are the "pe" ones. Join times are
        // sent as plain seconds, counted back from the start of the current minute: position 1
        // joined 1920 seconds before it and position 8 240, so the front has waited longest.
        json.field("board", modes[static_cast<std::size_t>(position) % modes.size()].key)
            .field("platform", position % 3 == 0 ? "pe" : "pc")
            .field("joinedAt", nowSeconds - nowSeconds % 60 - (9 - position) * 240)
            .endObject();
    }
    json.endArray();
    return json.str();
}

std::string tierTestsJSON(bool mine, std::string_view viewer) {
    // Read even when mine is false, so the viewer needs a seat in both cases.
    const std::string_view name = seatOf(viewer)->name;
    const auto tests = tierTests();
    JsonBuilder json;
    json.beginArray();
    std::size_t written = 0;
    // Walks the records from the last to the first. The limit of 50 counts rows written, so a
    // tester's own older tests are still reached past other people's.
    for (auto test = tests.rbegin(); test != tests.rend() && written < 50; ++test) {
        if (!mine || test->tester == name) {
            writeTierTest(json, *test);
            ++written;
        }
    }
    json.endArray();
    return json.str();
}

std::string testerStatsJSON(std::int64_t nowSeconds) {
    JsonBuilder json;
    json.beginArray();
    for (const std::string_view tester : tierTesters()) {
        std::int64_t tests = 0;
        std::int64_t pending = 0;
        std::int64_t lastAt = 0;
        std::int64_t high = 0;
        std::int64_t low = 0;
        // Every tester scans all the tests again, which costs testers times tests. Each matching
        // test adds to either high or low, so the two sum to tests.
        for (const TierTestRecord& test : tierTests()) {
            if (test.tester != tester) {
                continue;
            }
            ++tests;
            pending += test.status == "pending" ? 1 : 0;
            lastAt = std::max(lastAt, test.createdAt);
            (test.high ? high : low) += 1;
        }
        const Player& player = playerNamed(tester);
        json.beginObject().field("name", player.name).key("rank");
        writeRank(json, *player.rank);
        // Recent and rejected are derived from the total, not counted from records: 60 tests give
        // 9 and 2, and fewer than 25 give no rejections. The last time is capped at nowSeconds so
        // it never lies in the future; a tester without tests keeps 0, the epoch.
        json.field("tests", tests)
            .field("recent", std::min<std::int64_t>(tests, 9))
            .field("pending", pending)
            .field("rejected", tests / 25)
            .field("lastAt", formatDateTimeUTC(std::min(lastAt, nowSeconds)))
            .key("given")
            .beginObject()
            .field("HT", high)
            .field("LT", low)
            .endObject()
            .endObject();
    }
    json.endArray();
    return json.str();
}

std::string pendingReviewsJSON() {
    JsonBuilder json;
    json.beginArray();
    for (const TierTestRecord& test : tierTests()) {
        if (test.status == "pending") {
            writeTierTest(json, test);
        }
    }
    json.endArray();
    return json.str();
}

// False both for an unknown id and for a test whose status is no longer pending, so the caller
// cannot tell the two apart.
bool isPendingTest(std::int64_t id) {
    return std::ranges::any_of(tierTests(), [&](const TierTestRecord& test) {
        return test.id == id && test.status == "pending";
    });
}

bool isTierPlacement(std::int64_t id) {
    return std::ranges::any_of(
        tierPlacements(), [&](const TierPlacementRecord& placement) { return placement.id == id; });
}

// Compares the name as given, without the case folding that the player search applies.
bool isRankName(std::string_view name) {
    return std::ranges::any_of(allRanks(), [&](const Rank& rank) { return rank.name == name; });
}

std::string staffActionJSON(bool sent, std::string_view output) {
    JsonBuilder json;
    json.beginObject().field("sent", sent).field("output", output).endObject();
    return json.str();
}

} // namespace tovrin::demo
