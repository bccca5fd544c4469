/*
 * Writes one standing, global or of a single ladder mode, as a JSON object with its first places
 * in a list. The board name picks the standing, whose order holds indexes into the population's
 * player list. Each entry takes its games and wins from the same board and queue as the standing.
 * An unknown board gives no value instead of an empty list.
 */
#include "tovrin/demo/leaderboard_data.hpp"

#include "game/population.hpp"
#include "game/record_writers.hpp"
#include "tovrin/demo/json_builder.hpp"

#include <algorithm>

namespace tovrin::demo {

std::optional<std::string> leaderboardJSON(std::string_view board, bool ranked, std::size_t limit) {
    using namespace game;
    const Population& population = Population::instance();
    const bool global = board == "global";
    const auto ladder = ladderIndex(board);
    if (!global && !ladder) {
        return std::nullopt;
    }
    const Standing& standing =
        global ? population.globalStanding(ranked) : population.ladderStanding(*ladder, ranked);

    JsonBuilder json;
    json.beginObject()
        .field("board", board)
        .field("queue", ranked ? "ranked" : "casual")
        .field("displayName", global ? std::string_view("Global") : ladderModes()[*ladder].name)
        .field("season", currentSeason)
        .key("entries")
        .beginArray();
    // A limit above the standing's size yields the whole standing; limit 0 yields an empty array.
    const std::size_t count = std::min(limit, standing.order.size());
    for (std::size_t i = 0; i < count; ++i) {
        const Player& player = population.players()[standing.order[i]];
        std::int64_t games = 0;
        std::int64_t wins = 0;
        if (global) {
            games = ranked ? player.rankedGames() : player.casualGames();
            wins = ranked ? player.rankedWins() : player.casualWins();
        } else {
            // ladder holds a value here, because a board that is neither global nor a ladder has
            // already returned.
            const ModeRecord& record = player.ladders[*ladder];
            games = ranked ? record.games : record.casualGames;
            wins = ranked ? record.wins : record.casualWins;
        }
        json.beginObject().field("place", i + 1).field("name", player.name).key("rank");
        writeRank(json, *player.rank);
        // Casual standings go by wins and carry no Elo.
        if (ranked) {
            json.field("elo", global ? *player.globalElo() : player.ladders[*ladder].elo);
        }
        json.field("games", games).field("wins", wins).field("losses", games - wins).endObject();
    }
    json.endArray().endObject();
    return json.str();
}

} // namespace tovrin::demo
