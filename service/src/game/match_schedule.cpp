/*
 * Derives finished matches from round numbers and player data instead of storing them. A round
 * gets one mode, a line-up of the players taking part, and matches cut from that line-up in order.
 * Random choices are seeded with round, player or match numbers, so with an unchanged population
 * an identifier yields the same match again. matchById() unpacks an identifier and matchesOf()
 * walks back through the rounds; both build matches through modeOfRound(), lineUp() and matchAt().
 * The order of random draws is part of the data: adding or moving one changes matches already
 * handed out.
 */
#include "game/match_schedule.hpp"

#include "game/seeded_random.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace tovrin::demo::game {

namespace {

// 2024-01-01T00:00:00Z, when the service began recording matches.
constexpr std::int64_t scheduleStart = 1704067200;
// Five minutes a round gives 288 rounds a day and 8640 in the thirty days kept.
constexpr std::int64_t roundSeconds = 300;
/// The service keeps thirty days of matches.
constexpr std::int64_t keptRounds = 30 * 24 * 60 * 60 / roundSeconds;
// Place 5 of round 3 has the identifier 100,000,000 + 3 * 2000 + 5 = 100,006,005. Changing this
// base or the factor below gives existing matches other identifiers.
constexpr std::int64_t firstMatchId = 100'000'000;
/// More matches than a round can hold, so that an identifier splits into round and place.
constexpr std::int64_t idsPerRound = 2000;

// `ladder` is the mode's index among the ladder modes, which also indexes Player::ladders; it is
// empty for a casual mode. `mode` points into the mode lists and owns nothing.
struct RoundMode {
    const GameMode* mode;
    std::optional<std::size_t> ladder;
};

// Picks a mode with a chance in proportion to its popularity. The roll is spent share by share:
// with popularities 3, 2 and 5 and a roll of 4, the first mode takes 3 and the remaining 1 falls
// into the second.
RoundMode modeOfRound(std::int64_t round) {
    const auto ladders = ladderModes();
    const auto casual = casualModes();
    double total = 0;
    for (const auto& mode : ladders) {
        total += mode.popularity;
    }
    for (const auto& mode : casual) {
        total += mode.popularity;
    }
    double roll = unitFrom(mix({static_cast<std::uint64_t>(round), 0x40de})) * total;
    for (std::size_t i = 0; i < ladders.size(); ++i) {
        if (roll < ladders[i].popularity) {
            return {&ladders[i], i};
        }
        roll -= ladders[i].popularity;
    }
    for (const auto& mode : casual) {
        if (roll < mode.popularity) {
            return {&mode, std::nullopt};
        }
        roll -= mode.popularity;
    }
    // Reached when rounding in the subtractions leaves the roll at or just above the last share.
    // It needs at least one casual mode.
    return {&casual.back(), std::nullopt};
}

// Depends on nothing but the player, the round and its mode. matchesOf() relies on that: it asks
// for one player first and then expects to find that player in the line-up built with the same
// test.
bool takesPart(const Player& player, std::int64_t round, const RoundMode& mode) {
    if (player.banned || player.activity <= 0) {
        return false;
    }
    if (mode.ladder && !player.ladders[*mode.ladder].played) {
        return false;
    }
    const double roll = unitFrom(
        mix({static_cast<std::uint64_t>(player.id), static_cast<std::uint64_t>(round), 0x9a}));
    // For an activity of 0.2 the roll must be below 0.3; from two thirds upwards the limit reaches
    // 1.
    return roll < player.activity * 1.5;
}

// Casual modes have no elo, so skill is put on a similar scale: a casual skill of 0.4 becomes
// 1100.
double ratingIn(const Player& player, const RoundMode& mode) {
    return mode.ladder ? static_cast<double>(player.ladders[*mode.ladder].elo)
                       : 1000 + 250 * player.casualSkill;
}

/// The players of a round in the order they are paired: matchmaking puts players of about the
/// same rating next to each other.
std::vector<std::size_t> lineUp(std::int64_t round, const RoundMode& mode) {
    std::vector<std::pair<double, std::size_t>> keyed;
    for (const Player& player : Population::instance().players()) {
        if (takesPart(player, round, mode)) {
            // Seeded per player and round, so a player's shift does not depend on who else takes
            // part. The shift keeps neighbours by rating from meeting in each round: a rating of
            // 1200 with a draw of 0.5 sorts as 1230.
            SeededRandom random(mix(
                {static_cast<std::uint64_t>(player.id), static_cast<std::uint64_t>(round), 0x0d}));
            keyed.emplace_back(ratingIn(player, mode) + random.bell() * 60, player.index);
        }
    }
    // Equal keys are ordered by player index, which keeps the line-up repeatable.
    std::ranges::sort(keyed);
    std::vector<std::size_t> order;
    order.reserve(keyed.size());
    for (const auto& [key, index] : keyed) {
        order.push_back(index);
    }
    return order;
}

// One line of a kit. The count is drawn between `least` and `most`, and a `least` of 0 means the
// item may be missing. `enchanted` is a chance, not a flag. Slots 100 to 103 are helmet,
// chestplate, leggings and boots.
struct KitItem {
    std::int64_t slot;
    std::string_view item;
    std::int64_t least;
    std::int64_t most;
    double enchanted = 0;
};

/// What each mode hands out (sumo is fought bare-handed). Counts are what a player may have left at
/// the end; older kits still name a few items without the "minecraft:" prefix.
std::span<const KitItem> kitOf(std::string_view mode) {
    // The kits are static because the function returns a span into them, which must stay valid
    // after the call.
    static constexpr KitItem noDebuff[] = {
        {0, "minecraft:diamond_sword", 1, 1, 0.9},
        {1, "minecraft:ender_pearl", 0, 16},
        {8, "minecraft:potion_of_swiftness", 0, 2},
        {100, "minecraft:diamond_helmet", 1, 1, 0.8},
        {101, "minecraft:diamond_chestplate", 1, 1, 0.8},
        {102, "minecraft:diamond_leggings", 1, 1, 0.8},
        {103, "minecraft:diamond_boots", 1, 1, 0.8},
    };
    static constexpr KitItem boxing[] = {{0, "minecraft:diamond_sword", 1, 1}};
    static constexpr KitItem frizmine[] = {
        {0, "minecraft:stone_sword", 1, 1},
        {1, "minecraft:iron_pickaxe", 1, 1, 0.7},
        {2, "minecraft:cobblestone", 0, 64},
        {3, "golden_apple", 0, 3},
    };
    static constexpr KitItem fireballFight[] = {
        {0, "minecraft:stone_sword", 1, 1}, {1, "minecraft:fire_charge", 0, 12},
        {2, "minecraft:tnt", 0, 4},         {3, "minecraft:white_wool", 0, 64},
        {4, "minecraft:shears", 1, 1, 0.3}, {5, "minecraft:bow", 1, 1},
        {6, "minecraft:arrow", 0, 16},      {7, "minecraft:ladder", 0, 8},
        {8, "minecraft:end_stone", 0, 32},
    };
    static constexpr KitItem mlgRush[] = {
        {0, "minecraft:stick", 1, 1, 1.0},
        {1, "minecraft:wooden_pickaxe", 1, 1, 1.0},
        {2, "minecraft:sandstone", 0, 64},
    };
    static constexpr KitItem hct[] = {
        {0, "minecraft:iron_sword", 1, 1, 0.9},
        {1, "minecraft:bow", 1, 1, 0.5},
        {2, "minecraft:arrow", 0, 32},
        {3, "minecraft:golden_apple", 0, 6},
        {4, "minecraft:cooked_beef", 0, 16},
        {5, "minecraft:fishing_rod", 1, 1},
        {6, "minecraft:splash_potion_of_healing", 0, 1},
        {7, "minecraft:splash_potion_of_healing", 0, 1},
        {8, "minecraft:potion_of_fire_resistance", 0, 1},
        {100, "minecraft:diamond_helmet", 1, 1, 0.5},
        {101, "minecraft:diamond_chestplate", 1, 1, 0.5},
        {102, "minecraft:diamond_leggings", 1, 1, 0.5},
        {103, "minecraft:diamond_boots", 1, 1, 0.5},
    };
    static constexpr KitItem noDebuffFly[] = {
        {0, "minecraft:diamond_sword", 1, 1, 0.9},
        {1, "minecraft:ender_pearl", 0, 16},
        {8, "minecraft:firework_rocket", 0, 8},
        {100, "minecraft:diamond_helmet", 1, 1, 0.8},
        {101, "minecraft:elytra", 1, 1},
        {102, "minecraft:diamond_leggings", 1, 1, 0.8},
        {103, "minecraft:diamond_boots", 1, 1, 0.8},
    };
    static constexpr KitItem mace[] = {
        {0, "minecraft:mace", 1, 1, 0.9},
        {1, "minecraft:wind_charge", 0, 16},
        {2, "minecraft:totem_of_undying", 0, 1},
        {3, "minecraft:ender_pearl", 0, 4},
        {4, "minecraft:golden_apple", 0, 8},
        {5, "minecraft:netherite_sword", 1, 1, 0.9},
        {100, "minecraft:netherite_helmet", 1, 1, 0.9},
        {101, "minecraft:netherite_chestplate", 1, 1, 0.9},
        {102, "minecraft:netherite_leggings", 1, 1, 0.9},
        {103, "minecraft:netherite_boots", 1, 1, 0.9},
    };
    static constexpr KitItem theBridge[] = {
        {0, "minecraft:iron_sword", 1, 1},
        {1, "minecraft:bow", 1, 1},
        {2, "minecraft:diamond_pickaxe", 1, 1, 0.6},
        {3, "minecraft:blue_terracotta", 0, 64},
        {4, "minecraft:blue_terracotta", 0, 64},
        {5, "minecraft:golden_apple", 0, 8},
        {8, "minecraft:arrow", 0, 1},
    };
    static constexpr KitItem bedFight[] = {
        {0, "minecraft:wooden_sword", 1, 1},
        {1, "minecraft:wooden_pickaxe", 1, 1},
        {2, "minecraft:wooden_axe", 1, 1},
        {3, "minecraft:shears", 1, 1},
        {4, "wool", 0, 64},
        {5, "minecraft:end_stone", 0, 24},
        {6, "minecraft:oak_planks", 0, 16},
        {7, "minecraft:golden_apple", 0, 2},
    };
    static constexpr KitItem battleRush[] = {
        {0, "minecraft:stick", 1, 1, 1.0},
        {1, "minecraft:sandstone", 0, 64},
        {2, "minecraft:ender_pearl", 0, 1},
    };
    static constexpr KitItem skywarsOres[] = {
        {0, "minecraft:stone_sword", 1, 1},
        {1, "minecraft:iron_pickaxe", 0, 1},
        {2, "minecraft:cobblestone", 0, 64},
        {3, "minecraft:egg", 0, 16},
        {4, "minecraft:snowball", 0, 16},
        {5, "minecraft:experience_bottle", 0, 8},
        {6, "minecraft:ender_pearl", 0, 2},
        {7, "minecraft:potion_of_strength", 0, 1},
        {8, "minecraft:splash_potion_of_regeneration", 0, 1},
        {101, "minecraft:chainmail_chestplate", 0, 1},
    };
    static constexpr KitItem resistance[] = {
        {0, "minecraft:iron_sword", 1, 1},
        {1, "steak", 0, 16},
        {101, "minecraft:leather_tunic", 1, 1, 0.4},
    };
    static constexpr KitItem build[] = {
        {0, "minecraft:oak_planks", 0, 64},   {1, "minecraft:cobblestone", 0, 64},
        {2, "minecraft:ladder", 0, 16},       {3, "minecraft:cobweb", 0, 4},
        {4, "minecraft:golden_carrot", 0, 8},
    };
    static constexpr KitItem actionPack[] = {
        {0, "minecraft:mace", 1, 1, 0.5},
        {1, "minecraft:wind_charge", 0, 8},
        {2, "minecraft:web", 0, 4},
        {3, "minecraft:blaze_rod", 0, 1, 1.0},
        {4, "minecraft:nautilus_shell", 0, 1},
        {5, "minecraft:enchanted_golden_apple", 0, 1},
        {6, "minecraft:totem", 0, 1},
        {7, "minecraft:splash_potion_of_swiftness", 0, 1},
        {8, "minecraft:potion_of_long_speed", 0, 1},
        {9, "minecraft:lingering_potion_of_regeneration", 0, 1},
        {10, "minecraft:potion_of_slowness", 0, 1},
        {11, "minecraft:golden_sword", 1, 1, 0.3},
        {12, "minecraft:netherite_axe", 1, 1},
        {13, "minecraft:diamond_axe", 0, 1},
        {14, "minecraft:splash_potion", 0, 1},
    };
    static constexpr KitItem bowSpleef[] = {{0, "minecraft:bow", 1, 1, 1.0},
                                            {9, "minecraft:arrow", 1, 1}};

    static constexpr std::pair<std::string_view, std::span<const KitItem>> kits[] = {
        {"no_debuff", noDebuff},        {"boxing", boxing},
        {"frizmine", frizmine},         {"fireball_fight", fireballFight},
        {"mlg_rush", mlgRush},          {"hct", hct},
        {"no_debuff_fly", noDebuffFly}, {"mace", mace},
        {"the_bridge", theBridge},      {"bed_fight", bedFight},
        {"battle_rush", battleRush},    {"skywars_ores", skywarsOres},
        {"resistance", resistance},     {"build", build},
        {"action_pack", actionPack},    {"bow_spleef", bowSpleef},
    };
    for (const auto& [key, kit] : kits) {
        if (key == mode) {
            return kit;
        }
    }
    // A mode without a kit gets an empty span, so inventoryAfter() adds no kit items for it.
    return {};
}

/// Healing potions fill the hot bar and inventory of potion modes: slots 2 to 7 and 9 to 35.
constexpr std::int64_t potionSlots = 6 + 27;

// What a player has left at the end: kit items with drawn counts, plus the unused healing potions
// in potion modes played one against one.
std::vector<InventorySlot> inventoryAfter(const GameMode& mode, std::int64_t potsUsed,
                                          SeededRandom& random) {
    std::vector<InventorySlot> inventory;
    for (const KitItem& kit : kitOf(mode.key)) {
        // The enchantment is drawn just for items that remain, so changing a count range or the
        // order of a kit also shifts the draws for the items after it.
        const std::int64_t count = random.between(kit.least, kit.most);
        if (count > 0) {
            inventory.push_back(
                {kit.slot, std::string(kit.item), count, random.chance(kit.enchanted)});
        }
    }
    if (mode.potions && mode.teamSize == 1) {
        // Fills from slot 2 upwards. With 10 potions used, 23 are left: six in slots 2 to 7 and
        // seventeen in slots 9 to 25. Using more than 33 leaves none.
        std::int64_t slot = 2;
        for (std::int64_t left = std::max<std::int64_t>(0, potionSlots - potsUsed); left > 0;
             --left) {
            inventory.push_back({slot, "minecraft:splash_potion_of_healing", 1, false});
            // Slot 8 is left out because it belongs to the kit, as with the swiftness potion of
            // no_debuff.
            slot = slot == 7 ? 9 : slot + 1;
        }
    }
    // Kit items and potions were appended one group after the other; sorting puts, for example, a
    // kit item in slot 8 between the potions.
    std::ranges::sort(inventory, {}, &InventorySlot::slot);
    return inventory;
}

// Serves as the upper bound for the kills figuresOf() draws: a winner gets 1 up to this number, a
// loser 0 up to one less. Where it is 1, the loser has no kills.
std::int64_t killsToWin(std::string_view mode) {
    if (mode == "the_bridge" || mode == "mlg_rush") {
        return 5;
    }
    if (mode == "bed_fight" || mode == "battle_rush" || mode == "fireball_fight" || mode == "hct") {
        return 3;
    }
    return mode == "skywars_ores" ? 2 : 1;
}

bool stealsAnything(std::string_view mode) {
    return mode == "bed_fight" || mode == "skywars_ores" || mode == "the_bridge" ||
           mode == "mlg_rush" || mode == "fireball_fight";
}

// Draws one player's figures for a match. The id, mode, ladder and ranked flag of `match` must be
// set before the call, while its sides may still be incomplete. `expected` is the score expected
// of this player's own team, between 0 and 1. The seed joins match and player, so the figures do
// not depend on the order in which sides are built.
SideFigures figuresOf(const Player& player, std::int64_t team, bool won, double expected,
                      std::int64_t round, const ScheduledMatch& match) {
    SeededRandom random(
        mix({static_cast<std::uint64_t>(match.id), static_cast<std::uint64_t>(player.id), 0x51de}));
    const std::string_view mode = match.mode->key;
    const std::int64_t most = killsToWin(mode);
    SideFigures side{};
    side.player = &player;
    side.team = team;
    side.won = won;
    side.kills = won ? random.between(1, most) : random.between(0, most - 1);
    side.hits = random.between(won ? 12 : 6, 95);
    side.criticals = std::llround(static_cast<double>(side.hits) * random.unit() * 0.35);
    // Each hit is worth from 0.9 up to about 2.3, so 40 hits give roughly 36 to 92 damage.
    side.damage = rounded(static_cast<double>(side.hits) * (0.9 + random.unit() * 1.4), 1);
    side.pots = match.mode->potions ? random.between(won ? 2 : 5, 18) : 0;
    side.accuracy = rounded(38 + random.unit() * 54, 1);
    side.stolen = stealsAnything(mode) ? random.between(0, 3) : 0;
    // A team expected to score 0.75 gains 32 * 0.25 = 8 by winning, and its opponent, expected to
    // score 0.25, loses the same 8. A step is at least 1, so even a sure win moves the rating.
    // Ranked matches have a ladder, which matchAt() guarantees, so the index below may be
    // dereferenced.
    if (match.ranked) {
        // The usual Elo step of 32 against what the team was expected to score.
        const auto step =
            std::max<std::int64_t>(1, std::llround(32 * (won ? 1 - expected : expected)));
        side.eloChange = won ? step : -step;
        const std::int64_t elo = player.ladders[*match.ladder].elo;
        // A starting angle fixed per player, so that ratings do not all rise and fall together;
        // 6.28 is about a full turn.
        const double phase = unitFrom(mix({static_cast<std::uint64_t>(player.id), 0x9ae})) * 6.28;
        // The rating shown swings around the player's ladder elo by up to 22 points, plus up to 5
        // of noise. Dividing the round by 700 makes one swing last about 4400 rounds, or 15 days.
        side.eloAfter = elo +
                        std::llround(22 * std::sin(static_cast<double>(round) / 700 + phase)) +
                        random.between(-5, 5);
    }
    side.combo = random.between(0, won ? 14 : 9);
    // A few sides go without health and inventory, so readers must cope with their absence. These
    // draws come last, so skipping them leaves the other figures unchanged.
    if (!random.chance(0.04)) {
        side.health = won ? rounded(0.5 * static_cast<double>(random.between(1, 40)), 1) : 0.0;
        side.inventory = inventoryAfter(*match.mode, side.pots, random);
    }
    return side;
}

// The round still in progress at this time; callers treat just the rounds before it as finished.
// Times before the schedule starts give 0, which leaves no finished round.
std::int64_t currentRound(std::int64_t nowSeconds) {
    const std::int64_t elapsed = nowSeconds - scheduleStart;
    return elapsed < 0 ? 0 : elapsed / roundSeconds;
}

/// The `place`-th match of `round`, given the round's line-up.
std::optional<ScheduledMatch> matchAt(std::int64_t round, std::size_t place, const RoundMode& mode,
                                      const std::vector<std::size_t>& order) {
    // Players who do not fill a whole match sit the round out. With teams of two and 10 players in
    // line, places 0 and 1 exist, while place 2 would need 12 and yields nothing.
    const auto perMatch = static_cast<std::size_t>(2 * mode.mode->teamSize);
    if ((place + 1) * perMatch > order.size()) {
        return std::nullopt;
    }
    const auto players = Population::instance().players();
    ScheduledMatch match{};
    match.id = firstMatchId + round * idsPerRound + static_cast<std::int64_t>(place);
    match.mode = mode.mode;
    match.ladder = mode.ladder;
    SeededRandom random(mix({static_cast<std::uint64_t>(match.id), 0x3a7c4}));
    // For a casual mode the chance is not drawn at all, so the draws below start one step earlier
    // than in a ladder mode.
    match.ranked = mode.ladder.has_value() && random.chance(0.62);
    match.duration = random.between(25, 420);
    // The end lies 20 to 295 seconds into the round, so all matches of a round are over before the
    // next one begins. matchById() and matchesOf() depend on this when they accept every round
    // before the current one.
    match.endedAt = scheduleStart + round * roundSeconds + random.between(20, roundSeconds - 5);

    const auto teamSize = static_cast<std::size_t>(mode.mode->teamSize);
    double ratings[2] = {0, 0};
    for (std::size_t i = 0; i < perMatch; ++i) {
        // The first half of the group forms team one, the second half team two: with teams of two,
        // i / teamSize is 0, 0, 1, 1.
        ratings[i / teamSize] += ratingIn(players[order[place * perMatch + i]], mode);
    }
    // The Elo expectation on team averages: 1200 against 1000 gives 1 / (1 + 10^-0.5), about 0.76
    // for the first team.
    const double expectedFirst =
        1 / (1 + std::pow(10.0, (ratings[1] - ratings[0]) / static_cast<double>(teamSize) / 400));
    const bool firstWins = random.unit() < expectedFirst;
    for (std::size_t i = 0; i < perMatch; ++i) {
        const bool first = i < teamSize;
        // True for the first team when it wins and for the second when the first does not, so
        // exactly one team wins.
        const bool won = first == firstWins;
        match.sides.push_back(figuresOf(players[order[place * perMatch + i]], first ? 1 : 2, won,
                                        first ? expectedFirst : 1 - expectedFirst, round, match));
    }
    return match;
}

} // namespace

std::string ScheduledMatch::format() const {
    return std::to_string(mode->teamSize) + "v" + std::to_string(mode->teamSize);
}

// Compares addresses, not contents, so it takes a Player from the population and not a copy. The
// result points into `sides` and is valid as long as that vector is unchanged.
const SideFigures* ScheduledMatch::sideOf(const Player& player) const {
    const auto found = std::ranges::find(sides, &player, &SideFigures::player);
    return found == sides.end() ? nullptr : &*found;
}

std::optional<ScheduledMatch> matchById(std::int64_t id, std::int64_t nowSeconds) {
    if (id < firstMatchId) {
        return std::nullopt;
    }
    const std::int64_t round = (id - firstMatchId) / idsPerRound;
    const std::int64_t latest = currentRound(nowSeconds);
    // Accepts finished rounds within the kept span: when the current round is 10000, those from
    // 1360 to 9999. In the schedule's first thirty days the lower limit is negative and excludes
    // nothing.
    if (round >= latest || round < latest - keptRounds) {
        return std::nullopt;
    }
    const RoundMode mode = modeOfRound(round);
    // The remainder can name a place beyond the round's matches; matchAt() then returns nothing.
    return matchAt(round, static_cast<std::size_t>((id - firstMatchId) % idsPerRound), mode,
                   lineUp(round, mode));
}

// Lists a player's matches from newest to oldest until the limit or the end of the kept span is
// reached. A player has at most one match in a round.
std::vector<ScheduledMatch> matchesOf(const Player& player, const MatchFilter& filter,
                                      std::int64_t nowSeconds) {
    std::vector<ScheduledMatch> matches;
    const std::int64_t latest = currentRound(nowSeconds);
    std::int64_t round = latest - 1;
    if (filter.before) {
        // Starts at the round that contains `before`, skipping newer ones. Matches in that round
        // may end on either side of the moment, so the end time is compared again below.
        round = std::min(round, (*filter.before - scheduleStart) / roundSeconds);
    }
    for (; round >= std::max<std::int64_t>(0, latest - keptRounds) && matches.size() < filter.limit;
         --round) {
        const RoundMode mode = modeOfRound(round);
        // These tests need no line-up, and building one goes through the whole population, so they
        // come first. A filter for unranked matches lets ladder rounds pass, since a ladder match
        // can be unranked too.
        if ((filter.mode && mode.mode->key != *filter.mode) ||
            (filter.ranked == true && !mode.ladder) || !takesPart(player, round, mode)) {
            continue;
        }
        const std::vector<std::size_t> order = lineUp(round, mode);
        // The player is certain to be in the line-up, as takesPart() has just agreed. The index
        // divided by the players per match gives the place: index 5 with teams of two is place 1.
        const auto position = std::ranges::find(order, player.index) - order.begin();
        auto match = matchAt(round,
                             static_cast<std::size_t>(position) /
                                 static_cast<std::size_t>(2 * mode.mode->teamSize),
                             mode, order);
        // There is no match when the player stands among the leftovers at the end of the line-up.
        if (!match || (filter.ranked && match->ranked != *filter.ranked) ||
            (filter.before && match->endedAt >= *filter.before)) {
            continue;
        }
        matches.push_back(std::move(*match));
    }
    return matches;
}

} // namespace tovrin::demo::game
