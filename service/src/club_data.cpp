/*
 * Answers questions about clubs, their wars, tournaments and seasons as JSON. The first request
 * builds one list of club figures from the population, sorted by standing, and the later steps
 * point into that list, so two pointers are equal exactly when they mean the same club. Wars and
 * tournaments are not stored: each is grown again from its number alone, and the moment asked for
 * decides how many have ended. Each generator has a fixed seed and a fixed order of draws, so a
 * change to one draw alters the values that follow it.
 */
#include "tovrin/demo/club_data.hpp"

#include "game/population.hpp"
#include "game/record_writers.hpp"
#include "game/seeded_random.hpp"
#include "tovrin/demo/json_builder.hpp"

#include <algorithm>
#include <numeric>
#include <vector>

namespace tovrin::demo {

namespace {

using namespace game;

constexpr std::int64_t hour = 60 * 60;
constexpr std::int64_t day = 24 * hour;
/// Wars end every three hours and tournaments every two days, counted from this instant.
constexpr std::int64_t scheduleStart = 1767225600; // 2026-01-01T00:00:00Z
constexpr std::int64_t warInterval = 3 * hour;
constexpr std::int64_t tournamentInterval = 2 * day;
constexpr std::int64_t seasonLength = 91 * day;
constexpr std::int64_t largestMemberLimit = 100;

// Holds pointers to the club and its members instead of copies, so the club table and the
// population must stay in place as long as the list made by clubFigures(). `place` stays 0 until
// the whole list has been sorted.
struct ClubFigures {
    const Club* club = nullptr;
    std::vector<const Player*> members; ///< leader first, in order of joining the population
    std::int64_t elo = 1000;
    std::int64_t wins = 0;
    std::int64_t losses = 0;
    std::int64_t memberLimit = 20;
    std::int64_t coins = 0;
    std::int64_t place = 0;
    std::int64_t foundedAt = 0;
    std::string_view motto;
    std::string_view privacy;
};

// The length of this array divides the draw that picks a motto, so adding or removing an entry
// gives existing clubs other mottos. The same goes for the privacies.
constexpr std::array<std::string_view, 6> mottos{
    "Pearls before pots", "", "We bridge, we burn", "Never knock back", "Stay hydrated", ""};
constexpr std::array<std::string_view, 3> privacies{"public", "invite", "closed"};

/// Every club's figures, ordered by place (Elo, then name); made once.
const std::vector<ClubFigures>& clubFigures() {
    // A local static is initialised on the first call, and only once even when several threads
    // arrive together. The vector is not changed afterwards, which keeps pointers to its elements
    // valid.
    static const std::vector<ClubFigures> figures = [] {
        std::vector<ClubFigures> all;
        for (const Club& club : allClubs()) {
            ClubFigures entry;
            entry.club = &club;
            // Goes through the whole population for each club, a cost paid only once. Membership
            // is decided by address, so a player's club must point at the very object that
            // allClubs() hands out.
            for (const Player& player : Population::instance().players()) {
                if (player.club && player.club->club == &club) {
                    entry.members.push_back(&player);
                }
            }
            SeededRandom random(seedOf(club.tag) ^ 0xc10b);
            std::int64_t eloSum = 0;
            std::int64_t counted = 0;
            for (const Player* member : entry.members) {
                // Members without a global Elo are left out of the average instead of pulling it
                // down as zero.
                if (const auto elo = member->globalElo()) {
                    eloSum += *elo;
                    ++counted;
                }
            }
            // Members at 1200 and 1301 with a third unrated give 2501 / 2 = 1250, then a shift of
            // up to 40 either way. Without a rated member the value is 1000 and no draw is taken,
            // so the draws below start one earlier.
            entry.elo = counted > 0 ? eloSum / counted + random.between(-40, 40) : 1000;
            entry.wins = random.between(4, 160);
            entry.losses = random.between(2, 120);
            // Room for every member, in steps of ten.
            const auto members = static_cast<std::int64_t>(entry.members.size());
            // Adding 9 before dividing rounds up to the next ten: 23 members need 30 places, and
            // 20 members need 20. The drawn 20 to 50 is used when it is larger, and the cap
            // applies last.
            entry.memberLimit = std::min(
                largestMemberLimit, std::max(random.between(2, 5) * 10, (members + 9) / 10 * 10));
            entry.coins = random.between(500, 90'000);
            entry.foundedAt = scheduleStart - random.between(30, 900) * day;
            entry.motto = mottos[random.next() % mottos.size()];
            entry.privacy = privacies[random.next() % privacies.size()];
            all.push_back(std::move(entry));
        }
        // Sorting moves the elements, so places and pointers into the list can only be taken after
        // this.
        std::ranges::sort(all, [](const ClubFigures& a, const ClubFigures& b) {
            return a.elo != b.elo ? a.elo > b.elo : a.club->name < b.club->name;
        });
        // Clubs level on Elo still get different places, in the order of their names.
        for (std::size_t i = 0; i < all.size(); ++i) {
            all[i].place = static_cast<std::int64_t>(i) + 1;
        }
        return all;
    }();
    return figures;
}

// Finds a club by its tag without regard to ASCII case; other bytes must match exactly. The result
// points into the lasting list, so callers may keep it and compare it with the clubs of a war or
// tournament. It is nullptr when no club has the tag.
const ClubFigures* findClub(std::string_view tag) {
    const auto lower = [](std::string_view text) {
        std::string folded(text);
        for (char& c : folded) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return folded;
    };
    const std::string wanted = lower(tag);
    for (const ClubFigures& figures : clubFigures()) {
        if (lower(figures.club->tag) == wanted) {
            return &figures;
        }
    }
    return nullptr;
}

// Writes a complete object, so the caller must be inside an array or have just written a key.
void writeCard(JsonBuilder& json, const ClubFigures& club) {
    json.beginObject()
        .field("place", club.place)
        .field("name", club.club->name)
        .field("tag", club.club->tag)
        .field("elo", club.elo)
        .field("wins", club.wins)
        .field("losses", club.losses)
        .field("members", static_cast<std::int64_t>(club.members.size()))
        .field("memberLimit", club.memberLimit)
        .field("motto", club.motto)
        .endObject();
}

/// The number of wars (or tournaments) ended by `nowSeconds`, the first at `start + interval`.
std::int64_t endedBy(std::int64_t nowSeconds, std::int64_t interval) {
    // An event counts from the very second it ends: with a three-hour interval, 10,800 seconds
    // after the start gives 1 and 25,000 gives 2. The result is also the number of the latest
    // event, from which callers count down.
    return nowSeconds < scheduleStart ? 0 : (nowSeconds - scheduleStart) / interval;
}

struct War {
    std::int64_t id;
    const ClubFigures* winner;
    const ClubFigures* loser;
    const GameMode* mode;
    std::int64_t eloChange;
    std::int64_t endedAt;
};

/// War number `n` (1 = the first ever played).
War warNumber(std::int64_t n) {
    const auto& clubs = clubFigures();
    // The seed mixes a constant with the number, so a war can be made without making those before
    // it, and war 5 shares no seed with tournament 5.
    SeededRandom random(mix({0x3a7, static_cast<std::uint64_t>(n)}));
    const std::size_t a = random.next() % clubs.size();
    // The step from `a` lies between 1 and size - 1, so a club never meets itself. With 5 clubs, a
    // = 3 and a remainder of 2, this is (3 + 1 + 2) % 5 = 1. There must be at least two clubs, as
    // the inner divisor is size - 1.
    const std::size_t b = (a + 1 + random.next() % (clubs.size() - 1)) % clubs.size();
    const auto modes = ladderModes();
    // The stronger club wins more often.
    const bool firstWins =
        random.chance(0.5 + static_cast<double>(clubs[a].elo - clubs[b].elo) / 2000.0);
    // A lead of 200 Elo gave the first club a chance of 0.6, and a deficit of 200 gave 0.4. Values
    // in braces are evaluated from left to right, so the mode is drawn before the Elo change;
    // swapping the fields would change every war.
    return War{n,
               firstWins ? &clubs[a] : &clubs[b],
               firstWins ? &clubs[b] : &clubs[a],
               &modes[random.next() % modes.size()],
               random.between(6, 32),
               scheduleStart + n * warInterval};
}

// The Elo written is the club's fixed figure, the same in each war; the war's eloChange is not
// applied to it.
void writeWarSide(JsonBuilder& json, const ClubFigures& club, std::int64_t warId) {
    json.beginObject()
        .field("name", club.club->name)
        .field("tag", club.club->tag)
        .field("elo", club.elo)
        .key("players")
        .beginArray();
    // Up to three members fought; a club without members fought with none listed.
    const std::size_t count = std::min<std::size_t>(club.members.size(), 3);
    for (std::size_t i = 0; i < count; ++i) {
        // The war's number turns the line-up, so different members appear from war to war. With 4
        // members, war 7 lists positions 3, 0 and 1. As the count is at most the club's size,
        // nobody is listed twice, and an empty club never reaches the division.
        const std::size_t pick = (static_cast<std::size_t>(warId) + i) % club.members.size();
        json.value(club.members[pick]->name);
    }
    json.endArray().endObject();
}

void writeWar(JsonBuilder& json, const War& war) {
    json.beginObject().field("id", war.id).field("mode", war.mode->key).key("winner");
    writeWarSide(json, *war.winner, war.id);
    json.key("loser");
    writeWarSide(json, *war.loser, war.id);
    json.field("eloChange", war.eloChange)
        .field("endedAt", formatDateTimeUTC(war.endedAt))
        .endObject();
}

// `clubs` is the number of entrants, not a list of them, and `fee` is what each one paid into the
// pot.
struct Tournament {
    std::int64_t id;
    const GameMode* mode;
    std::int64_t clubs;
    std::int64_t fee;
    const ClubFigures* champion;
    const ClubFigures* runnerUp; ///< nothing when the final was not played
    std::int64_t endedAt;
};

Tournament tournamentNumber(std::int64_t n) {
    const auto& clubs = clubFigures();
    SeededRandom random(mix({0x70e, static_cast<std::uint64_t>(n)}));
    const std::size_t champion = random.next() % clubs.size();
    const std::size_t runnerUp = (champion + 1 + random.next() % (clubs.size() - 1)) % clubs.size();
    const auto modes = ladderModes();
    // The runner-up is drawn even when the final was not played; the last draw then drops it in
    // about one case in five.
    return Tournament{1000 + n,
                      &modes[random.next() % modes.size()],
                      random.between(4, 16),
                      random.between(1, 10) * 250,
                      &clubs[champion],
                      random.chance(0.8) ? &clubs[runnerUp] : nullptr,
                      scheduleStart + n * tournamentInterval};
}

void writeTournament(JsonBuilder& json, const Tournament& tournament) {
    // Each club pays the fee once: 5 clubs at 750 make a pot of 3750, of which the champion gets
    // 3750 * 7 / 10 = 2625. Multiplying first matters, since 7 / 10 alone is 0 in whole numbers.
    const std::int64_t pot = tournament.fee * tournament.clubs;
    json.beginObject()
        .field("id", tournament.id)
        .field("mode", tournament.mode->key)
        .field("clubs", tournament.clubs)
        .field("fee", tournament.fee)
        .field("pot", pot)
        .field("championName", tournament.champion->club->name)
        .field("championTag", tournament.champion->club->tag)
        .field("championPrize", pot * 7 / 10);
    // Without a final both keys are left out, not sent as null.
    if (tournament.runnerUp != nullptr) {
        json.field("runnerUpName", tournament.runnerUp->club->name)
            .field("runnerUpTag", tournament.runnerUp->club->tag);
    }
    json.field("endedAt", formatDateTimeUTC(tournament.endedAt)).endObject();
}

} // namespace

std::string clubListJSON(std::size_t limit) {
    JsonBuilder json;
    json.beginArray();
    const auto& clubs = clubFigures();
    // A limit of 0 gives an empty array, and one beyond the number of clubs gives them all.
    for (std::size_t i = 0; i < std::min(limit, clubs.size()); ++i) {
        writeCard(json, clubs[i]);
    }
    json.endArray();
    return json.str();
}

std::string clubSeasonJSON(std::size_t limit, std::int64_t nowSeconds) {
    const std::int64_t elapsed = std::max<std::int64_t>(0, nowSeconds - scheduleStart);
    // The division drops the unfinished season: 100 days after the start, 100 / 91 = 1, so the
    // season runs from day 91 to day 182. Moments before the start were clamped to 0 and fall into
    // the first season.
    const std::int64_t startedAt = scheduleStart + elapsed / seasonLength * seasonLength;
    JsonBuilder json;
    json.beginObject()
        .field("number", currentSeason)
        .field("startedAt", formatDateTimeUTC(startedAt))
        .field("endsAt", formatDateTimeUTC(startedAt + seasonLength))
        .key("standings")
        .beginArray();
    const auto& clubs = clubFigures();
    for (std::size_t i = 0; i < std::min(limit, clubs.size()); ++i) {
        writeCard(json, clubs[i]);
    }
    json.endArray().endObject();
    return json.str();
}

std::string clubWarsJSON(std::size_t limit, std::int64_t nowSeconds) {
    JsonBuilder json;
    json.beginArray();
    std::size_t written = 0;
    // Counts down from the latest war, so the newest comes first. Ten hours after the start three
    // wars have ended, and a limit of 2 writes wars 3 and 2.
    for (std::int64_t n = endedBy(nowSeconds, warInterval); n >= 1 && written < limit;
         --n, ++written) {
        writeWar(json, warNumber(n));
    }
    json.endArray();
    return json.str();
}

std::string clubTournamentsJSON(std::size_t limit, std::int64_t nowSeconds) {
    JsonBuilder json;
    json.beginArray();
    std::size_t written = 0;
    for (std::int64_t n = endedBy(nowSeconds, tournamentInterval); n >= 1 && written < limit;
         --n, ++written) {
        writeTournament(json, tournamentNumber(n));
    }
    json.endArray();
    return json.str();
}

std::optional<std::string> clubProfileJSON(std::string_view tag, std::int64_t nowSeconds) {
    const ClubFigures* club = findClub(tag);
    if (club == nullptr) {
        return std::nullopt;
    }
    // This generator serves the members, then the seasons, then the achievements, so one more
    // member changes the figures of both later sections. Wars and tournaments have their own seeds
    // and are not affected.
    SeededRandom random(seedOf(club->club->tag) ^ 0x9f0f);
    JsonBuilder json;
    json.beginObject().key("club");
    writeCard(json, *club);
    // The first member is the leader, which relies on the order in which clubFigures() collects
    // them.
    json.field("owner", club->members.empty() ? std::string_view{"Tovrin"}
                                              : std::string_view{club->members.front()->name})
        .field("privacy", club->privacy)
        .field("createdAt", formatDateTimeUTC(club->foundedAt))
        .field("coins", club->coins)
        .key("members")
        .beginArray();
    for (const Player* member : club->members) {
        json.beginObject().field("name", member->name).key("rank");
        writeRank(json, *member->rank);
        // Nobody joins before both the club and the player exist, so the later of the two dates is
        // the base. The last visit is a fixed distance back from the moment asked for, and so
        // moves along with it.
        json.field("role", member->club->role)
            .field("contributed", random.between(0, 20'000))
            .field("joinedAt", formatDateTimeUTC(std::max(club->foundedAt, member->joinedAt) +
                                                 random.between(0, 200) * day))
            .field("lastSeen", formatDateTimeUTC(nowSeconds - random.between(60, 30 * day)))
            .endObject();
    }
    json.endArray();

    // The club's wars among the last few hundred, newest first; the counters cover them all.
    std::int64_t warsWon = 0;
    std::int64_t warsLost = 0;
    std::vector<War> recentWars;
    // Covers at most 400 wars, or 50 days: with 1000 ended it visits 1000 down to 601, with 250
    // all of them.
    for (std::int64_t n = endedBy(nowSeconds, warInterval);
         n >= 1 && n > endedBy(nowSeconds, warInterval) - 400; --n) {
        const War war = warNumber(n);
        // Comparing addresses is enough, because both sides point into the one list of
        // clubFigures().
        if (war.winner == club || war.loser == club) {
            (war.winner == club ? warsWon : warsLost) += 1;
            if (recentWars.size() < 10) {
                recentWars.push_back(war);
            }
        }
    }
    json.field("warsWon", warsWon).field("warsLost", warsLost).key("wars").beginArray();
    for (const War& war : recentWars) {
        writeWar(json, war);
    }
    json.endArray();

    std::int64_t tournamentsWon = 0;
    std::vector<Tournament> tournaments;
    // Goes back to the very first tournament, so the number of titles is complete even though only
    // the ten latest finals are listed. A lost final is listed but adds no title.
    for (std::int64_t n = endedBy(nowSeconds, tournamentInterval); n >= 1; --n) {
        const Tournament tournament = tournamentNumber(n);
        if (tournament.champion == club) {
            ++tournamentsWon;
        }
        if ((tournament.champion == club || tournament.runnerUp == club) &&
            tournaments.size() < 10) {
            tournaments.push_back(tournament);
        }
    }
    json.field("tournamentsWon", tournamentsWon).key("tournaments").beginArray();
    for (const Tournament& tournament : tournaments) {
        writeTournament(json, tournament);
    }
    json.endArray();

    json.key("seasons").beginArray();
    for (std::int64_t season = currentSeason - 1; season >= 1; --season) {
        // The season before the current one ended at scheduleStart, and each earlier one 91 days
        // before the next.
        const std::int64_t endedAt = scheduleStart - (currentSeason - 1 - season) * seasonLength;
        // Seasons run from newest to oldest, so the first one that ended before the club was
        // founded ends the list. A club founded 30 days before scheduleStart keeps only the latest
        // past season.
        if (endedAt <= club->foundedAt) {
            break;
        }
        json.beginObject()
            .field("season", season)
            .field("place", random.between(1, static_cast<std::int64_t>(allClubs().size())))
            .field("elo", club->elo + random.between(-120, 120))
            .field("wins", random.between(5, 60))
            .field("losses", random.between(3, 50))
            .field("reward", random.between(0, 20) * 500)
            .field("endedAt", formatDateTimeUTC(endedAt))
            .endObject();
    }
    json.endArray();

    json.key("achievements").beginArray();
    constexpr std::array<std::string_view, 4> achievements{"first_war", "ten_wars",
                                                           "tournament_champion", "full_house"};
    for (const std::string_view achievement : achievements) {
        // The number of holders is drawn only for an achievement the club has, so each outcome
        // shifts the draws of those after it.
        if (random.chance(0.6)) {
            json.beginObject()
                .field("id", achievement)
                .field("holders", random.between(1, 24))
                .endObject();
        }
    }
    json.endArray();

    json.key("upgrade")
        .beginObject()
        .field("limit", club->memberLimit)
        .field("maxLimit", largestMemberLimit);
    // Limits are multiples of ten up to 100, so the next step never passes the maximum. A limit of
    // 30 offers 40 for 40,000; at 100 both keys are left out.
    if (club->memberLimit < largestMemberLimit) {
        json.field("nextLimit", club->memberLimit + 10)
            .field("nextCost", (club->memberLimit + 10) * 1000);
    }
    json.endObject().endObject();
    return json.str();
}

} // namespace tovrin::demo
