/*
 * Builds a fixed population of 3000 players from seeds and answers lookups on it. The constructor
 * works in stages that need each other: it names players and grows their figures, gives out clubs,
 * links friends, then sorts a name index and ranks everyone into standings. A player's position in
 * the vector is their index, and friends, standings and the name index refer to players by it.
 * Results repeat because draws happen in a fixed order, so adding, removing or moving a draw, or
 * resizing a table that is drawn from, changes the figures that follow.
 */
#include "game/population.hpp"

#include "game/seeded_random.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <set>

namespace tovrin::demo::game {

namespace {

// Must stay above the number of featured players: random friends are drawn modulo the difference
// between the two.
constexpr std::size_t populationSize = 3000;

// A mode's position here is its ladder number, used alike for Player::ladders and both vectors of
// ladder standings. The length has to match the 13 records in Player, so a new mode needs both
// changed, and reordering moves every player's draws to other modes.
constexpr std::array<GameMode, 13> ladders{{
    {"no_debuff", "NoDebuff", "1v1", 1, true, 3.0},
    {"boxing", "Boxing", "1v1", 1, false, 2.2},
    {"frizmine", "Frizmine", "1v1", 1, false, 0.9},
    {"fireball_fight", "Fireball Fight", "1v1", 1, false, 1.1},
    {"mlg_rush", "MLG Rush", "1v1", 1, false, 1.0},
    {"hct", "HCT Teams", "party", 2, true, 0.8},
    {"no_debuff_fly", "NoDebuff Fly", "1v1", 1, true, 0.7},
    {"sumo", "Sumo", "1v1", 1, false, 1.8},
    {"mace", "Mace", "1v1", 1, false, 1.2},
    {"the_bridge", "The Bridge", "1v1", 1, false, 1.5},
    {"bed_fight", "Bed Fight", "1v1", 1, false, 1.3},
    {"battle_rush", "Battle Rush", "1v1", 1, false, 0.9},
    {"skywars_ores", "SkyWars Ores", "1v1", 1, false, 0.8},
}};

// The last one is an event mode that newer clients do not know yet.
constexpr std::array<GameMode, 4> casualOnly{{
    {"resistance", "Resistance", "1v1", 1, false, 0.4},
    {"build", "Build", "1v1", 1, false, 0.5},
    {"action_pack", "Action Pack", "1v1", 1, false, 0.4},
    {"bow_spleef", "Bow Spleef", "1v1", 1, false, 0.2},
}};

// The first seven entries line up by position with rankWeights below, so a rank inserted among
// them shifts the odds of those after it. Players keep pointers into this table, and featured
// players look their rank up by its second field.
constexpr std::array<Rank, 10> ranks{{
    {1, "default", "Player", "#AAAAAA", 0},
    {2, "vip", "VIP", "#55FF55", 10},
    {3, "vip_plus", "VIP+", "55FF55", 20},
    {4, "mvp", "MVP", "#55FFFF", 30},
    {5, "mvp_plus", "MVP+", "#FFAA00", 40},
    {6, "media", "Media", "#FF55FF", 50},
    {7, "helper", "Helper", "#FFFF55", 70},
    {8, "moderator", "Moderator", "#5555FF", 80},
    {9, "admin", "Admin", "#FF5555", 90},
    {10, "owner", "Owner", "#AA0000", 100},
}};
// How common each rank is among players without hand-picked traits; staff ranks are not drawn.
constexpr std::array<double, 7> rankWeights{0.72, 0.10, 0.06, 0.05, 0.04, 0.02, 0.01};

// Each entry pairs a name with the wins at which the division starts. The floors must rise
// strictly from 0: divisionFor stops at the first one not reached and divides by the gap between
// neighbours.
constexpr std::array<std::pair<std::string_view, std::int64_t>, 17> divisions{{
    {"Bronze I", 0},
    {"Bronze II", 10},
    {"Bronze III", 25},
    {"Silver I", 45},
    {"Silver II", 70},
    {"Silver III", 100},
    {"Gold I", 140},
    {"Gold II", 190},
    {"Gold III", 250},
    {"Platinum I", 320},
    {"Platinum II", 400},
    {"Platinum III", 500},
    {"Diamond I", 620},
    {"Diamond II", 760},
    {"Diamond III", 920},
    {"Master", 1100},
    {"Grandmaster", 1400},
}};

// Featured players name their club by position here, and other members draw a position modulo the
// table's length, so adding or reordering entries moves members between clubs.
constexpr std::array<Club, 24> clubs{{
    {"Ender Pact", "EP"},     {"Crimson Tide", "CRT"},    {"Pearl Jam", "PJ"},
    {"Void Walkers", "VOID"}, {"Pot Lords", "POT"},       {"Sky Forge", "SKY"},
    {"Frostbound", "FRST"},   {"Nether Knights", "NK"},   {"Bridge Burners", "BB"},
    {"Sumo Society", "SUMO"}, {"Combo Kings", "CK"},      {"Iron Circle", "IRON"},
    {"Golden Apples", "GAP"}, {"Wind Riders", "WIND"},    {"Obsidian", "OBS"},
    {"Night Owls", "OWL"},    {"Blaze Runners", "BLZ"},   {"Totem Guard", "TOTM"},
    {"Clutch Club", "CLCH"},  {"Bedrock Legends", "BRL"}, {"Silent Storm", "STRM"},
    {"Emerald Coast", "EMC"}, {"Redstone Rebels", "RR"},  {"Wool Warriors", "WOOL"},
}};

// Names are drawn by position modulo the length, here and in the two word lists below. One added
// entry therefore renames invented players, and since figures are seeded by name, it changes those
// too.
constexpr std::array<std::string_view, 35> syllables{
    "ka",  "zen", "mo",  "ri",  "vex", "lo",  "dra", "ny",  "sha", "tor", "quil", "fen",
    "ar",  "is",  "bel", "cor", "dun", "el",  "gar", "hex", "jin", "kai", "lum",  "mar",
    "nox", "oro", "pyr", "rex", "syl", "tha", "ul",  "vor", "wyn", "yra", "zul"};
constexpr std::array<std::string_view, 20> firstWords{
    "Shadow", "Frost", "Ember", "Storm", "Blade", "Wolf",   "Pearl",   "Pot",    "Combo", "Clutch",
    "Sky",    "Void",  "Iron",  "Swift", "Lucky", "Silent", "Crimson", "Nether", "Ender", "Block"};
constexpr std::array<std::string_view, 16> secondWords{
    "Hunter", "Rider", "Walker", "Slayer", "Lord",  "Queen",  "King",  "Fox",
    "Bear",   "Hawk",  "Main",   "God",    "Ninja", "Wizard", "Smith", "Fang"};

/// Hand-picked players, so that every kind of profile exists under a name people can remember.
struct Featured {
    std::string_view name;
    // Has to match a name in ranks exactly, since rankNamed doesn't handle a miss.
    std::string_view rank;
    double skill;
    // The share of rounds played, which also scales the number of games. Zero marks a newcomer,
    // who gets no games, no streaks and no friends.
    double activity;
    /// -1 = no club; otherwise the club's index, joined as its leader.
    int club;
    PresenceSharing presence;
    bool banned = false;
    /// Plays every ladder (and so holds a casual title).
    bool allRounder = false;
};

// These take the first indices of the population in this order, so entry 0 is player 0 with id
// 10001. Code tells a featured player from an invented one just by comparing the index with this
// table's size.
constexpr std::array<Featured, 10> featured{{
    {"Steve", "mvp", 0.9, 0.12, 0, PresenceSharing::online, false, true},
    {"Alex", "vip", 0.6, 0.08, 0, PresenceSharing::offline, false, true},
    {"Kestrel", "vip_plus", 2.4, 0.09, 1, PresenceSharing::byActivity, false, true},
    {"Pixel Knight", "default", -0.2, 0.03, -1, PresenceSharing::hidden},
    {"NovaBlade", "admin", 1.2, 0.05, 2, PresenceSharing::online, false, true},
    {"Tovrin", "owner", 0.4, 0.01, -1, PresenceSharing::offline},
    {"xXSumoKingXx", "mvp_plus", 1.6, 0.07, 3, PresenceSharing::byActivity},
    {"Mira", "helper", 0.3, 0.04, 4, PresenceSharing::byActivity},
    {"Griefer42", "default", -0.8, 0.02, -1, PresenceSharing::offline, true},
    {"Newcomer", "default", 0.0, 0.0, -1, PresenceSharing::online},
}};
// Copies the names into an array of their own at compile time, because a span of names needs them
// side by side rather than spread through the Featured records.
constexpr std::array<std::string_view, featured.size()> featuredNames = [] {
    std::array<std::string_view, featured.size()> names{};
    for (std::size_t i = 0; i < featured.size(); ++i) {
        names[i] = featured[i].name;
    }
    return names;
}();

// 2022-01-01 and 2026-06-01, the span in which the players joined.
constexpr std::int64_t firstJoin = 1640995200;
constexpr std::int64_t lastJoin = 1780272000;

// Folds A to Z only and leaves other bytes alone, so the result doesn't depend on the locale.
// Uniqueness of names, the lookup index and the order of friends all rest on this same folding.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::string capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

/// A gamertag in one of the styles players pick.
std::string inventName(SeededRandom& random) {
    std::string name;
    // Generic because the three word lists are arrays of different lengths and so of different
    // types.
    const auto add = [&](const auto& list) { name += list[random.next() % list.size()]; };
    const auto addDigits = [&] { name += std::to_string(random.between(1, 999)); };
    // The six styles are equally likely, give or take the modulo, and look like Kazenmo, kazen42,
    // ka_zenmo, ShadowHunter, ShadowHunter42, and last either "Shadow Hunter" or xShadowHunterx.
    // The comma operators fix the order of the draws from left to right, which keeps the names
    // repeatable.
    switch (random.next() % 6) {
    case 0:
        add(syllables), add(syllables), add(syllables);
        return capitalised(std::move(name));
    case 1:
        add(syllables), add(syllables), addDigits();
        return name;
    case 2:
        add(syllables), name += '_', add(syllables), add(syllables);
        return name;
    case 3:
        add(firstWords), add(secondWords);
        return name;
    case 4:
        add(firstWords), add(secondWords), addDigits();
        return name;
    default:
        if (random.chance(0.3)) {
            add(firstWords), name += ' ', add(secondWords);
        } else {
            name += 'x', add(firstWords), add(secondWords), name += 'x';
        }
        return name;
    }
}

// The name must be in the table: the search result is dereferenced without a check for the end.
const Rank& rankNamed(std::string_view name) {
    return *std::ranges::find(ranks, name, &Rank::name);
}

// Walks the weights, taking each from the roll until the rest falls inside one. A roll of 0.80 is
// past 0.72, leaves 0.08, and that is below 0.10, so the player gets the second rank, vip.
const Rank& drawnRank(SeededRandom& random) {
    double roll = random.unit();
    for (std::size_t i = 0; i < rankWeights.size(); ++i) {
        if (roll < rankWeights[i]) {
            return ranks[i];
        }
        roll -= rankWeights[i];
    }
    // Reached only if rounding leaves a remainder after the last weight; the most common rank then
    // stands in.
    return ranks[0];
}

// Takes the expected wins and adds noise of half the binomial standard deviation. For 100 games at
// a rate of 0.5 the deviation is 5, so a bell draw of 2 gives 50 + 5 = 55 wins. The clamp keeps
// losses, computed by callers as games minus wins, from going negative; zero games give zero wins.
std::int64_t winsOutOf(std::int64_t games, double winRate, SeededRandom& random) {
    const double spread = std::sqrt(static_cast<double>(games) * winRate * (1 - winRate));
    const auto wins = static_cast<std::int64_t>(
        std::llround(static_cast<double>(games) * winRate + random.bell() * spread * 0.5));
    return std::clamp<std::int64_t>(wins, 0, games);
}

/// Grows one player's figures from the player's seed and traits.
void growRecords(Player& player, double skill, bool allRounder, bool newcomer,
                 SeededRandom& random) {
    // Scales games by activity, with 0.02 as the neutral point: an activity of 0.12 gives six
    // times the games.
    const double volume = player.activity / 0.02;
    for (std::size_t m = 0; m < ladders.size(); ++m) {
        ModeRecord& record = player.ladders[m];
        // Most of the skill is shared across modes and the rest is drawn per mode, so a strong
        // player is good in general but better at some ladders than others.
        record.skill = skill * 0.8 + random.bell() * 0.5;
        // Popular modes are played by more people: a popularity of 3.0 gives 0.25 + 0.6 = 0.85,
        // and 0.7 gives 0.39.
        const double playChance = std::min(0.95, 0.25 + ladders[m].popularity * 0.2);
        // The newcomer test is needed even though their volume is 0, because the clamp on games
        // below would still give them one game per ladder. The chance is drawn only for players
        // who are neither newcomers nor all-rounders.
        record.played = !newcomer && (allRounder || random.chance(playChance));
        if (!record.played) {
            // A ladder without ranked play may still hold a few casual games. Its ranked counts
            // stay 0 and its Elo and peak keep their defaults of 1000, which is why Elo totals
            // have to check the played flag.
            if (!newcomer && random.chance(0.2)) {
                record.casualGames = random.between(1, 12);
                record.casualWins = winsOutOf(record.casualGames, 0.45, random);
                record.casualLosses = record.casualGames - record.casualWins;
            }
            continue;
        }
        // The exponential spreads games unevenly: before the two factors it runs from about 4 to
        // about 665, with low counts far more common than high ones.
        const double games =
            std::exp(1.5 + 5.0 * random.unit()) * volume * (0.6 + ladders[m].popularity * 0.25);
        record.games = std::clamp<std::int64_t>(std::llround(games), 1, 6000);
        const double winRate = std::clamp(0.5 + 0.12 * record.skill, 0.08, 0.92);
        record.wins = winsOutOf(record.games, winRate, random);
        record.losses = record.games - record.wins;
        // Skill sets most of the Elo and experience adds a little through the logarithm. Skill 1
        // with 255 games gives 1000 + 250 + 12 * 8 = 1346.
        record.elo = std::clamp<std::int64_t>(
            std::llround(1000 + 250 * record.skill +
                         12 * std::log2(static_cast<double>(record.games) + 1)),
            700, 2400);
        // Built on top of the Elo so that the peak isn't below it. The room above grows with
        // games: 255 games allow 40 + 12 = 52 points, and the extra stops growing at 200.
        record.peak =
            record.elo + random.between(0, 40 + std::min<std::int64_t>(record.games / 20, 200));
        // Casual games follow ranked ones at a ratio from 0.2 up to 1.5, and can round to 0 when
        // there are very few ranked games.
        record.casualGames =
            std::llround(static_cast<double>(record.games) * (0.2 + 1.3 * random.unit()));
        record.casualWins =
            winsOutOf(record.casualGames, std::clamp(winRate + 0.03, 0.0, 1.0), random);
        record.casualLosses = record.casualGames - record.casualWins;
    }
    // Sums over the ladders, so it has to come after the loop has filled them. A player without
    // wins gets no kill or win streak.
    const std::int64_t wins = player.rankedWins() + player.casualWins();
    player.killStreak =
        wins == 0 ? 0 : random.between(1, 4 + std::min<std::int64_t>(wins / 40, 40));
    player.winStreak = wins == 0 ? 0 : random.between(1, 3 + std::min<std::int64_t>(wins / 60, 30));
    // The ceiling grows with activity: 0.05 gives 3 + 30 = 33 days.
    player.dailyStreak =
        player.activity <= 0
            ? 0
            : random.between(0, 3 + static_cast<std::int64_t>(player.activity * 600));
}

// Ranks the eligible players by score, highest first, and stores the result both ways: order lists
// indices by place, and places gives the place by index. This needs each player to sit in the span
// at their own index. Players who aren't eligible keep place 0.
Standing standingOf(std::span<const Player> players, auto eligible, auto score) {
    Standing standing;
    standing.places.assign(players.size(), 0);
    for (const Player& player : players) {
        if (eligible(player)) {
            standing.order.push_back(player.index);
        }
    }
    std::ranges::sort(standing.order, [&](std::size_t a, std::size_t b) {
        const auto scoreA = score(players[a]);
        const auto scoreB = score(players[b]);
        // Equal scores go to the lower id. Ids are unique, so the order is total and doesn't
        // depend on how the sort treats ties.
        return scoreA != scoreB ? scoreA > scoreB : players[a].id < players[b].id;
    });
    for (std::size_t place = 0; place < standing.order.size(); ++place) {
        standing.places[standing.order[place]] = static_cast<std::int64_t>(place + 1);
    }
    return standing;
}

} // namespace

std::span<const Rank> allRanks() {
    return ranks;
}

std::span<const Club> allClubs() {
    return clubs;
}

std::span<const GameMode> ladderModes() {
    return ladders;
}

std::span<const GameMode> casualModes() {
    return casualOnly;
}

// Matches the key exactly, including case. Keys of casual-only modes give nothing, as they have no
// ladder.
std::optional<std::size_t> ladderIndex(std::string_view key) {
    const auto found = std::ranges::find(ladders, key, &GameMode::key);
    if (found == ladders.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - ladders.begin());
}

// Climbs while the next floor has been reached, so wins equal to a floor already count for that
// division. With 30 wins it stops at Bronze III (25): 45 - 30 = 15 wins to Silver I, and 5 of the
// 20 between them make 25 percent. Wins must not be negative, or the percentage would be too.
Division divisionFor(std::int64_t wins) {
    std::size_t level = 0;
    while (level + 1 < divisions.size() && divisions[level + 1].second <= wins) {
        ++level;
    }
    // The top division has no next one to measure against, so it names itself as next, with 0 wins
    // to go and 100 percent.
    if (level + 1 == divisions.size()) {
        return {divisions[level].first, divisions[level].first, 0, 100, level};
    }
    const auto [name, floor] = divisions[level];
    const auto [next, ceiling] = divisions[level + 1];
    return {name, next, ceiling - wins, (wins - floor) * 100 / (ceiling - floor), level};
}

// Weighs each ladder's Elo by its games: 1200 over 30 games and 1000 over 10 give 46000 / 40 =
// 1150.
std::optional<std::int64_t> Player::globalElo() const {
    std::int64_t games = 0;
    double weighted = 0;
    for (const ModeRecord& record : ladders) {
        if (record.played) {
            games += record.games;
            weighted += static_cast<double>(record.elo * record.games);
        }
    }
    // Guards the division below for players without a ranked game.
    if (games == 0) {
        return std::nullopt;
    }
    return std::llround(weighted / static_cast<double>(games));
}

// Needs no check of the played flag, since ladders that aren't played keep 0 ranked games. The
// same holds for ranked wins.
std::int64_t Player::rankedGames() const {
    return std::accumulate(ladders.begin(), ladders.end(), std::int64_t{0},
                           [](std::int64_t sum, const ModeRecord& r) { return sum + r.games; });
}

std::int64_t Player::rankedWins() const {
    return std::accumulate(ladders.begin(), ladders.end(), std::int64_t{0},
                           [](std::int64_t sum, const ModeRecord& r) { return sum + r.wins; });
}

std::int64_t Player::casualGames() const {
    return std::accumulate(
        ladders.begin(), ladders.end(), std::int64_t{0},
        [](std::int64_t sum, const ModeRecord& r) { return sum + r.casualGames; });
}

std::int64_t Player::casualWins() const {
    return std::accumulate(
        ladders.begin(), ladders.end(), std::int64_t{0},
        [](std::int64_t sum, const ModeRecord& r) { return sum + r.casualWins; });
}

std::int64_t Player::peakElo() const {
    std::int64_t peak = 0;
    for (const ModeRecord& record : ladders) {
        // Without this check the default peak of 1000 in an unplayed ladder would count as a real
        // one.
        if (record.played) {
            peak = std::max(peak, record.peak);
        }
    }
    return peak;
}

// Turns the stored 0 into nothing. The index must belong to the population, as it isn't checked.
std::optional<std::int64_t> Standing::placeOf(std::size_t player) const {
    const std::int64_t place = places[player];
    return place == 0 ? std::nullopt : std::optional(place);
}

const Population& Population::instance() {
    // A function-local static is built on the first call, and the language makes that happen once
    // even with several threads calling. It is constant and lives until the program ends, so
    // pointers and spans into it stay valid that long.
    static const Population population;
    return population;
}

Population::Population() {
    std::set<std::string> taken;
    players_.reserve(populationSize);
    // One stream names all invented players in turn, so each name depends on the draws before it,
    // including those for rejected names.
    SeededRandom names(seedOf("population"));
    for (std::size_t index = 0; index < populationSize; ++index) {
        Player player;
        player.index = index;
        // Ids rise with the index, so a tie in a standing goes to the player created earlier:
        // index 0 has 10001, index 1 has 10008.
        player.id = 10001 + static_cast<std::int64_t>(index) * 7;
        const Featured* traits = index < featured.size() ? &featured[index] : nullptr;
        if (traits != nullptr) {
            player.name = traits->name;
        } else {
            do {
                // Draws again until the name is new when case is ignored. Featured players come
                // first, so their names are already taken by then.
                player.name = inventName(names);
            } while (taken.contains(lowered(player.name)));
        }
        taken.insert(lowered(player.name));

        // Each player's figures come from a stream seeded by their own name, so they don't depend
        // on other players. Renaming a featured player therefore changes whatever isn't
        // hand-picked.
        SeededRandom random(seedOf(player.name));
        player.rank = traits != nullptr ? &rankNamed(traits->rank) : &drawnRank(random);
        player.joinedAt =
            firstJoin +
            static_cast<std::int64_t>(random.unit() * static_cast<double>(lastJoin - firstJoin));
        player.banned = traits != nullptr ? traits->banned : random.chance(0.01);
        // Squaring the draw makes low activity common: a draw of 0.5 gives 0.0165, and the top is
        // near 0.054.
        player.activity =
            traits != nullptr ? traits->activity : 0.004 + 0.05 * std::pow(random.unit(), 2.0);
        const double skill = traits != nullptr ? traits->skill : random.bell();
        player.casualSkill = skill * 0.7 + random.bell() * 0.5;
        // Also exponential, so most players hold little and a few hold a lot: a draw of 0 gives 0
        // coins, 0.5 gives 313, and values near 1 approach 98,700.
        player.coins = std::llround(std::exp(random.unit() * 11.5)) - 1;
        player.presence = traits != nullptr     ? traits->presence
                          : random.chance(0.08) ? PresenceSharing::hidden
                                                : PresenceSharing::byActivity;
        const bool newcomer = traits != nullptr && traits->activity <= 0;
        growRecords(player, skill, traits != nullptr && traits->allRounder, newcomer, random);
        players_.push_back(std::move(player));
    }

    // Clubs: the featured leaders first, then about two in five of the others, in order of joining
    // the population; each club's first two members after its leader are its officers.
    std::array<int, clubs.size()> members{};
    for (Player& player : players_) {
        // Mixing a constant into the seed gives club choices a separate stream, so changes to the
        // draws for figures don't shift these.
        SeededRandom random(seedOf(player.name) ^ 0xc1ab);
        const Featured* traits = player.index < featured.size() ? &featured[player.index] : nullptr;
        int club = -1;
        if (traits != nullptr) {
            // Featured players bring their own club or -1. Others need at least one game before
            // they may draw one.
            club = traits->club;
        } else if (player.rankedGames() + player.casualGames() > 0 && random.chance(0.4)) {
            club = static_cast<int>(random.next() % clubs.size());
        }
        if (club < 0) {
            continue;
        }
        // Counts members as they arrive, so roles depend on the order of the population: Steve is
        // first in club 0 and leads it, and Alex, second there, becomes an officer.
        const int position = members[static_cast<std::size_t>(club)]++;
        const std::string_view role = position == 0   ? "leader"
                                      : position <= 2 ? "officer"
                                                      : "member";
        player.club = Membership{&clubs[static_cast<std::size_t>(club)], role};
    }

    // Friendships go both ways; the featured players all know each other.
    std::vector<std::set<std::size_t>> friends(players_.size());
    for (std::size_t a = 0; a < featured.size(); ++a) {
        for (std::size_t b = 0; b < featured.size(); ++b) {
            // Inserting one way is enough here, because the loops visit each pair in both orders.
            // A featured player with no activity is left out.
            if (a != b && featured[a].activity > 0 && featured[b].activity > 0) {
                friends[a].insert(b);
            }
        }
    }
    for (const Player& player : players_) {
        if (player.rankedGames() + player.casualGames() == 0) {
            continue;
        }
        SeededRandom random(seedOf(player.name) ^ 0xf00d);
        const std::int64_t count = random.between(0, 6);
        for (std::int64_t i = 0; i < count; ++i) {
            // Draws only from players after the featured ones, so a featured player gains random
            // friends through their own draws alone. Drawing the same player twice changes
            // nothing, as the sets drop duplicates, and drawing oneself is skipped.
            const std::size_t other =
                featured.size() + random.next() % (players_.size() - featured.size());
            if (other != player.index) {
                friends[player.index].insert(other);
                // The second insertion keeps the friendship mutual, and can give a friend to a
                // player who has no games and so draws none.
                friends[other].insert(player.index);
            }
        }
    }
    for (Player& player : players_) {
        player.friends.assign(friends[player.index].begin(), friends[player.index].end());
        // The sets were ordered by index; this puts the list in name order. Names are unique after
        // folding, so there are no ties.
        std::ranges::sort(player.friends, [&](std::size_t a, std::size_t b) {
            return lowered(players_[a].name) < lowered(players_[b].name);
        });
    }

    byLowerName_.reserve(players_.size());
    for (const Player& player : players_) {
        byLowerName_.emplace_back(lowered(player.name), player.index);
    }
    // find does a binary search over this, so it must be sorted after the last entry is added.
    std::ranges::sort(byLowerName_);

    for (std::size_t m = 0; m < ladders.size(); ++m) {
        // Pushed in ladder order so that the ladder number indexes both vectors. A place needs at
        // least 10 ranked games here, and 5 casual ones in the standing below.
        rankedLadders_.push_back(standingOf(
            players_,
            [m](const Player& p) { return p.ladders[m].played && p.ladders[m].games >= 10; },
            [m](const Player& p) { return p.ladders[m].elo; }));
        casualLadders_.push_back(standingOf(
            players_, [m](const Player& p) { return p.ladders[m].casualGames >= 5; },
            [m](const Player& p) { return p.ladders[m].casualWins; }));
    }
    // Anyone with 25 ranked games has a global Elo, so the fallback of 0 serves only to unwrap the
    // optional.
    rankedGlobal_ = standingOf(
        players_, [](const Player& p) { return p.rankedGames() >= 25; },
        [](const Player& p) { return p.globalElo().value_or(0); });
    casualGlobal_ = standingOf(
        players_, [](const Player& p) { return p.casualGames() >= 25; },
        [](const Player& p) { return p.casualWins(); });
}

const Player* Population::find(std::string_view name) const {
    // Folds the name as the index does, then finds the first entry not less than it. That entry
    // may belong to a different name, hence the comparison before it is used.
    const std::string key = lowered(name);
    const auto found = std::ranges::lower_bound(byLowerName_, key, {},
                                                &std::pair<std::string, std::size_t>::first);
    if (found == byLowerName_.end() || found->first != key) {
        return nullptr;
    }
    return &players_[found->second];
}

// The ladder number must be a valid one, such as ladderIndex returns; it isn't checked.
const Standing& Population::ladderStanding(std::size_t ladder, bool ranked) const {
    return ranked ? rankedLadders_[ladder] : casualLadders_[ladder];
}

const Standing& Population::globalStanding(bool ranked) const {
    return ranked ? rankedGlobal_ : casualGlobal_;
}

std::span<const std::string_view> featuredPlayerNames() {
    return featuredNames;
}

std::string formatDateTimeUTC(std::int64_t secondsSince1970) {
    using namespace std::chrono;
    const sys_seconds moment{seconds(secondsSince1970)};
    // Rounds down rather than towards zero, so the time of day stays positive before 1970 too: -1
    // gives 1969-12-31T23:59:59Z.
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{moment - day};
    // Four-digit years need 20 characters and the terminator, and snprintf cuts off what doesn't
    // fit.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    return text;
}

} // namespace tovrin::demo::game
