/*
 * Builds one player's statistics as a JSON document, joining totals recorded in the population
 * with details drawn from a generator seeded by the player's name. The draws happen in a fixed
 * order, so adding, removing or moving one changes the numbers drawn after it for the same player.
 * The moment asked for only sets the dates of the activity days; the figures themselves stay the
 * same from call to call.
 */
#include "tovrin/demo/account_data.hpp"

#include "game/population.hpp"
#include "game/seeded_random.hpp"
#include "tovrin/demo/json_builder.hpp"

#include <algorithm>
#include <array>

namespace tovrin::demo {

namespace {
using namespace game;
constexpr std::int64_t day = 24 * 60 * 60;
} // namespace

std::optional<std::string> accountInsightsJSON(std::string_view name, std::int64_t nowSeconds) {
    const Player* player = Population::instance().find(name);
    if (player == nullptr) {
        return std::nullopt;
    }
    // Seeded from the stored name, not from the argument, so each spelling that find() accepts
    // gives the same figures.
    SeededRandom random(seedOf(player->name) ^ 0x1a51);
    const std::int64_t games = player->rankedGames() + player->casualGames();
    const std::int64_t wins = player->rankedWins() + player->casualWins();
    // Drawn once and kept, because the same total is written under both "lifetime" and "averages".
    const std::int64_t kills = wins * 3 + random.between(0, 50);

    JsonBuilder json;
    json.beginObject()
        .field("name", player->name)
        .field("coins", player->coins)
        .key("lifetime")
        .beginObject()
        .field("playTime", games * 210 + random.between(0, 3600))
        .field("kills", kills)
        .field("deaths", (games - wins) * 3 + random.between(0, 50))
        .field("wins", wins)
        .field("losses", games - wins)
        .field("killStreak", player->killStreak)
        .field("winStreak", player->winStreak)
        .field("dailyStreak", player->dailyStreak)
        .endObject()
        .key("averages")
        .beginObject()
        .field("matches", games)
        .field("hits", games > 0 ? 18.5 + random.unit() * 20 : 0.0)
        .field("criticals", games > 0 ? 4.0 + random.unit() * 6 : 0.0)
        .field("damage", games > 0 ? 32.0 + random.unit() * 40 : 0.0);
    // Only players of potion modes have a potion accuracy.
    if (player->ladders[0].played) {
        json.field("potionAccuracy", 0.5 + random.unit() * 0.45);
    }
    // The "averages" object was left open above so that the optional key could go in. A skipped
    // potion accuracy, like the averages of a player without games, takes no draw from the
    // generator.
    json.field("duration", games > 0 ? 95.0 + random.unit() * 120 : 0.0)
        .field("bestCombo", random.between(0, 24))
        .field("kills", kills)
        .endObject();

    json.key("activity").beginArray();
    // Midnight UTC of the current day: 1767229261 is 3661 seconds into its day and gives
    // 1767225600.
    const std::int64_t today = nowSeconds - nowSeconds % day;
    // Fourteen days, oldest first and ending with today; a player without games gets an empty
    // array.
    for (std::int64_t back = 13; back >= 0 && games > 0; --back) {
        const std::int64_t dayGames = random.between(0, 12);
        const std::string date = formatDateTimeUTC(today - back * day).substr(0, 10);
        json.beginObject()
            .field("day", date)
            .field("games", dayGames)
            .field("wins", random.between(0, dayGames))
            .endObject();
    }
    json.endArray().key("modes").beginArray();
    const auto modes = ladderModes();
    for (std::size_t i = 0; i < modes.size(); ++i) {
        // ladders runs parallel to ladderModes(), so one index serves both.
        const ModeRecord& record = player->ladders[i];
        if (record.games + record.casualGames > 0) {
            json.beginObject()
                .field("mode", modes[i].key)
                .field("games", record.games + record.casualGames)
                .field("wins", record.wins + record.casualWins)
                .endObject();
        }
    }
    json.endArray().key("opponents").beginArray();
    const auto players = Population::instance().players();
    for (const std::size_t friendIndex : player->friends) {
        if (games == 0) {
            break;
        }
        // Kept in a variable because it is also the upper bound of the wins.
        const std::int64_t together = random.between(1, 40);
        json.beginObject()
            .field("name", players[friendIndex].name)
            .field("games", together)
            .field("wins", random.between(0, together))
            .endObject();
    }
    json.endArray().key("achievements").beginArray();
    constexpr std::array<std::string_view, 5> achievements{
        "first_win", "ten_streak", "pearl_master", "bridge_builder", "club_founder"};
    for (std::size_t i = 0; i < achievements.size() && games > 0; ++i) {
        if (random.chance(0.6)) {
            json.beginObject()
                .field("id", achievements[i])
                .field("unlockedAt",
                       formatDateTimeUTC(player->joinedAt + random.between(1, 400) * day))
                .endObject();
        }
    }
    json.endArray()
        .key("metrics")
        .beginObject()
        .field("blocksPlaced", random.between(0, 90'000))
        .field("pearlsThrown", random.between(0, 9'000))
        .field("potionsSplashed", random.between(0, 20'000))
        .field("bedsBroken", random.between(0, 700))
        .endObject()
        .endObject();
    // str() throws while an object or array is still open, so each begin above needs its matching
    // end.
    return json.str();
}

} // namespace tovrin::demo
