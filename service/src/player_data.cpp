/*
 * Produces the JSON for player profiles, single ladder records, name searches and Elo histories
 * from the generated population and match schedule. The public functions look the player up, give
 * no value when there is none, and hand a fresh JsonBuilder to the write helpers, which append to
 * it in document order. The profile joins nearly all of those helpers, and writeLadder also serves
 * the single ladder request. Figures that the population does not store, such as presence and kill
 * totals, are derived from the player's id or name and the time passed in, not from stored state.
 */
#include "tovrin/demo/player_data.hpp"

#include "game/match_schedule.hpp"
#include "game/population.hpp"
#include "game/record_writers.hpp"
#include "game/seeded_random.hpp"
#include "tovrin/demo/demo_data.hpp"
#include "tovrin/demo/json_builder.hpp"

#include <algorithm>
#include <vector>

namespace tovrin::demo {

namespace {

using namespace game;

constexpr std::int64_t secondsPerDay = 24 * 60 * 60;

// Ranked figures sit at the top level and casual ones in a nested object, each with a division
// worked out from its own wins. The index must be valid for both ladderModes() and the player's
// ladders, which run in parallel.
void writeLadder(JsonBuilder& json, const Player& player, std::size_t ladder) {
    const GameMode& mode = ladderModes()[ladder];
    const ModeRecord& record = player.ladders[ladder];
    json.beginObject()
        .field("mode", mode.key)
        .field("displayName", mode.name)
        .field("bracket", mode.bracket)
        .field("elo", record.elo)
        .field("games", record.games)
        .field("wins", record.wins)
        .field("losses", record.losses)
        .field("peak", record.peak)
        .field("winRate", winRateOf(record.wins, record.games))
        .field("played", record.played)
        .key("division");
    writeDivision(json, divisionFor(record.wins));
    // The place is left out when the ranked standing does not hold this player.
    if (const auto place =
            Population::instance().ladderStanding(ladder, true).placeOf(player.index)) {
        json.field("place", *place);
    }
    json.key("casual")
        .beginObject()
        .field("games", record.casualGames)
        .field("wins", record.casualWins)
        .field("losses", record.casualLosses)
        .field("winRate", winRateOf(record.casualWins, record.casualGames))
        .key("division");
    writeDivision(json, divisionFor(record.casualWins));
    json.endObject().endObject();
}

// Keeps the member present with null when there is no value, so the shape of the object stays the
// same.
template <class Value>
void fieldOrNull(JsonBuilder& json, std::string_view key, const std::optional<Value>& value) {
    if (value) {
        json.field(key, *value);
    } else {
        json.field(key, nullptr);
    }
}

// Sums up one queue across the ladders. The place is null for a player outside that queue's global
// standing, and the casual peak is written as 0, not null.
void writeQueueSummary(JsonBuilder& json, const Player& player, bool ranked) {
    const Population& population = Population::instance();
    const std::int64_t games = ranked ? player.rankedGames() : player.casualGames();
    const std::int64_t wins = ranked ? player.rankedWins() : player.casualWins();
    json.beginObject();
    // The casual queue has no Elo.
    fieldOrNull(json, "elo", ranked ? player.globalElo() : std::nullopt);
    fieldOrNull(json, "place", population.globalStanding(ranked).placeOf(player.index));
    json.field("peak", ranked ? player.peakElo() : 0)
        .field("games", games)
        .field("wins", wins)
        .field("losses", games - wins)
        .field("winRate", winRateOf(wins, games))
        .endObject();
}

void writePresence(JsonBuilder& json, const Player& player, std::int64_t nowSeconds) {
    // Rounded down to the whole minute: 1000 becomes 960.
    const std::int64_t minute = nowSeconds - nowSeconds % 60;
    bool online = false;
    switch (player.presence) {
    case PresenceSharing::online:
        online = true;
        break;
    case PresenceSharing::offline:
    case PresenceSharing::hidden:
        break;
    // The draw depends on the player's id and the number of the 900-second slot, so repeated
    // requests within a slot agree. It is compared with six times the activity, capped at 0.85:
    // activity 0.1 gives a threshold of 0.6. A banned player is not online here.
    case PresenceSharing::byActivity:
        // Who is on changes every quarter of an hour.
        online = !player.banned && unitFrom(mix({static_cast<std::uint64_t>(player.id),
                                                 static_cast<std::uint64_t>(nowSeconds / 900)})) <
                                       std::min(0.85, player.activity * 6);
        break;
    }
    std::int64_t lastSeen = minute;
    if (!online) {
        const std::uint64_t day = static_cast<std::uint64_t>(nowSeconds / secondsPerDay);
        // Mixing in the day number keeps the time away the same until the UTC day changes.
        const std::uint64_t roll = mix({static_cast<std::uint64_t>(player.id), day, 0x1a57});
        // Banned players have been away 40 to 399 days; others between 30 minutes and just under
        // nine days and 30 minutes.
        const std::int64_t away =
            player.banned ? (40 + static_cast<std::int64_t>(roll % 360)) * secondsPerDay
                          : 1800 + static_cast<std::int64_t>(roll % (9 * secondsPerDay));
        // Without this bound, a player who joined recently could have been last seen before
        // joining.
        lastSeen = std::max(player.joinedAt, minute - away);
    }
    json.beginObject();
    // A hidden player's online state is withheld as null, though lastSeen is still written,
    // computed as for someone offline.
    if (player.presence == PresenceSharing::hidden) {
        json.field("online", nullptr);
    } else {
        json.field("online", online);
    }
    json.field("lastSeen", formatTimestampUTC(lastSeen * 1000)).endObject();
}

void writeSummary(JsonBuilder& json, const Player& player) {
    // Seeding from the name gives a player the same random factors on each request, so the totals
    // move just with the game counts.
    SeededRandom random(seedOf(player.name) ^ 0x5177);
    const std::int64_t wins = player.rankedWins() + player.casualWins();
    const std::int64_t games = player.rankedGames() + player.casualGames();
    const std::int64_t losses = games - wins;
    // Multiplies a count by a factor drawn between low and high and rounds: 100 wins with bounds
    // 1.0 and 1.6 and a draw of 0.5 give 130. Each call takes the next draw, so changing the order
    // of the calls below changes the figures of existing players.
    const auto scaled = [&](std::int64_t count, double low, double high) {
        return std::llround(static_cast<double>(count) * (low + (high - low) * random.unit()));
    };
    const std::int64_t killsInWins = scaled(wins, 1.0, 1.6);
    const std::int64_t killsInLosses = scaled(losses, 0.1, 0.5);
    const std::int64_t deathsInLosses = scaled(losses, 1.0, 1.3);
    const std::int64_t deathsInWins = scaled(wins, 0.1, 0.4);
    const std::int64_t playTime = scaled(games, 150, 260);
    json.beginObject()
        .field("kills", killsInWins + killsInLosses)
        .field("deaths", deathsInLosses + deathsInWins)
        .field("wins", wins)
        .field("losses", losses)
        .field("killStreak", player.killStreak)
        .field("winStreak", player.winStreak)
        .field("dailyStreak", player.dailyStreak)
        .field("playTime", playTime)
        .field("peakElo", player.peakElo())
        .field("rankedWins", player.rankedWins())
        .field("casualWins", player.casualWins())
        .field("winRate", winRateOf(wins, games))
        .endObject();
}

/// The best casual division a player reached in a ladder mode, from Gold I up.
std::optional<std::size_t> titleLadder(const Player& player) {
    std::optional<std::size_t> best;
    // The division for 140 casual wins is the lowest that earns a title.
    std::size_t bestLevel = divisionFor(140).level;
    for (std::size_t m = 0; m < player.ladders.size(); ++m) {
        const std::size_t level = divisionFor(player.ladders[m].casualWins).level;
        if (level >= bestLevel) {
            best = m;
            // bestLevel is the lowest level that would still replace the choice, so a tie keeps
            // the earlier mode. If the floor were 5, levels 5, 5, 6 would choose the first mode,
            // refuse the second and then take the third.
            bestLevel = level + 1;
        }
    }
    return best;
}

void writeProfile(JsonBuilder& json, const Player& player, std::int64_t nowSeconds) {
    const Population& population = Population::instance();
    // Opens two objects: the inner one ends after the friend count, the outer one at the end of
    // this function.
    json.beginObject().key("player").beginObject();
    json.field("id", player.id).field("name", player.name).key("rank");
    writeRank(json, *player.rank);
    json.field("joined", formatDateTimeUTC(player.joinedAt))
        .field("banned", player.banned)
        .field("coins", player.coins)
        .field("friends", player.friends.size())
        .endObject();

    json.key("summary");
    writeSummary(json, player);
    json.key("ladders").beginArray();
    // Goes by the list of modes, so a player's entries come in that order, modes without games
    // included.
    for (std::size_t m = 0; m < ladderModes().size(); ++m) {
        writeLadder(json, player, m);
    }
    json.endArray().key("presence");
    writePresence(json, player, nowSeconds);

    // A player without a club gets an explicit null, whereas casualTitle further down is left out
    // when there is none.
    json.key("club");
    if (player.club) {
        json.beginObject()
            .field("name", player.club->club->name)
            .field("tag", player.club->club->tag)
            .field("role", player.club->role)
            .endObject();
    } else {
        json.value(nullptr);
    }

    json.key("friends").beginArray();
    // Friends are stored as indexes into the population's player list. They are written with name
    // and rank alone, so the output does not follow their own friends in turn.
    for (const std::size_t index : player.friends) {
        const Player& friendOf = population.players()[index];
        json.beginObject().field("name", friendOf.name).key("rank");
        writeRank(json, *friendOf.rank);
        json.endObject();
    }
    json.endArray();

    json.key("ranked");
    writeQueueSummary(json, player, true);
    json.key("casual");
    writeQueueSummary(json, player, false);
    if (const auto ladder = titleLadder(player)) {
        const GameMode& mode = ladderModes()[*ladder];
        json.key("casualTitle")
            .beginObject()
            .field("mode", mode.key)
            .field("displayName", mode.name)
            .field("division", divisionFor(player.ladders[*ladder].casualWins).current)
            .endObject();
    }
    json.endObject();
}

// Changes ASCII letters alone and ignores the locale; bytes of multi-byte UTF-8 characters stay as
// they are.
std::string lowered(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return out;
}

} // namespace

std::span<const std::string_view> featuredPlayerNames() {
    // The game:: qualifier is needed, because the bare name would also find this function.
    return game::featuredPlayerNames();
}

bool playerExists(std::string_view name) {
    return Population::instance().find(name) != nullptr;
}

std::optional<std::string> playerProfileJSON(std::string_view name, std::int64_t nowSeconds) {
    const Player* player = Population::instance().find(name);
    if (player == nullptr) {
        return std::nullopt;
    }
    JsonBuilder json;
    writeProfile(json, *player, nowSeconds);
    return json.str();
}

// An unknown player and an unknown mode both give no value, so the caller cannot tell the two
// apart.
std::optional<std::string> ladderStatsJSON(std::string_view name, std::string_view mode) {
    const Player* player = Population::instance().find(name);
    const auto ladder = ladderIndex(mode);
    if (player == nullptr || !ladder) {
        return std::nullopt;
    }
    JsonBuilder json;
    writeLadder(json, *player, *ladder);
    return json.str();
}

// Names that start with the query come before names that merely contain it, each group sorted
// without regard to ASCII case. For "an", Andy and Anna come before Dan. An empty query matches
// every name as a prefix.
std::string playerSearchJSON(std::string_view query, std::size_t limit) {
    const std::string needle = lowered(query);
    std::vector<const Player*> starting;
    std::vector<const Player*> containing;
    // Goes through the whole population, since the limit can be applied just after both groups are
    // sorted; stopping early could drop a better match.
    for (const Player& player : Population::instance().players()) {
        const std::string name = lowered(player.name);
        if (name.starts_with(needle)) {
            starting.push_back(&player);
        } else if (name.contains(needle)) {
            containing.push_back(&player);
        }
    }
    const auto byName = [](const Player* a, const Player* b) {
        return lowered(a->name) < lowered(b->name);
    };
    std::ranges::sort(starting, byName);
    std::ranges::sort(containing, byName);
    starting.insert(starting.end(), containing.begin(), containing.end());

    JsonBuilder json;
    json.beginArray();
    for (std::size_t i = 0; i < starting.size() && i < limit; ++i) {
        json.beginObject().field("name", starting[i]->name).key("rank");
        writeRank(json, *starting[i]->rank);
        json.field("peakElo", starting[i]->peakElo()).endObject();
    }
    json.endArray();
    return json.str();
}

std::optional<std::string> eloHistoryJSON(std::string_view name,
                                          const std::optional<std::string>& mode, std::size_t limit,
                                          std::int64_t nowSeconds) {
    const Player* player = Population::instance().find(name);
    if (player == nullptr) {
        return std::nullopt;
    }
    // Asks for ranked matches alone, because the loop below dereferences eloAfter unchecked and so
    // relies on each match having one.
    const auto matches =
        matchesOf(*player, {.mode = mode, .ranked = true, .limit = limit}, nowSeconds);
    JsonBuilder json;
    json.beginArray();
    for (const ScheduledMatch& match : matches) {
        const SideFigures& own = *match.sideOf(*player);
        // The history writes its instants as seconds since 1970.
        json.beginObject()
            .field("endedAt", match.endedAt)
            .field("mode", match.mode->key)
            .field("elo", *own.eloAfter)
            .field("change", own.eloChange)
            .endObject();
    }
    json.endArray();
    return json.str();
}

} // namespace tovrin::demo
