/*
 * Exercises the mode model and the wire texts of its enums through their public functions. A mode
 * starts as a text key, which either finds its curated entry in the catalogue or gets a name
 * derived from its own words. The ladder and tier lists are drawn from that same catalogue, so
 * several tests compare their entries with it. The remaining tests cover equality, hashing, icon
 * paths, table sharing between threads and the exact texts accepted for brackets and queues.
 */
#include "tovrin/identity.hpp"
#include "tovrin/models/mode.hpp"
#include "tovrin/models/queue.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <thread>
#include <unordered_set>
#include <vector>

namespace tovrin {
namespace {

// Order and duplicates are kept, so comparing the result with a literal list checks the display
// order as well as the membership.
std::vector<std::string> keysOf(const std::vector<Mode>& modes) {
    std::vector<std::string> keys;
    for (const Mode& mode : modes) {
        keys.push_back(mode.key.rawValue);
    }
    return keys;
}

TEST(ModeKey, IsAnyTextComparedExactly) {
    EXPECT_EQ(ModeKey("no_debuff"), ModeKey::noDebuff);
    EXPECT_EQ(ModeKey(std::string("no_debuff")), ModeKey::noDebuff);
    EXPECT_NE(ModeKey("No_debuff"), ModeKey::noDebuff);
    EXPECT_EQ(ModeKey("").rawValue, "");
    EXPECT_EQ(std::hash<ModeKey>{}(ModeKey("sumo")), std::hash<ModeKey>{}(ModeKey::sumo));

    // The set drops duplicates, so a size of 16 proves that no two constants share a text. With
    // the catalogue also held to 16 entries, finding each key there means that the two hold the
    // same keys.
    const std::unordered_set<ModeKey> known{
        ModeKey::noDebuff,   ModeKey::boxing,     ModeKey::frizmine,    ModeKey::fireballFight,
        ModeKey::mlgRush,    ModeKey::hct,        ModeKey::noDebuffFly, ModeKey::sumo,
        ModeKey::resistance, ModeKey::build,      ModeKey::mace,        ModeKey::theBridge,
        ModeKey::bedFight,   ModeKey::battleRush, ModeKey::skywarsOres, ModeKey::actionPack};
    EXPECT_EQ(known.size(), 16u);
    for (const ModeKey& key : known) {
        EXPECT_TRUE(Mode::catalogue().contains(key)) << key.rawValue;
    }
}

TEST(ModeCatalogue, HoldsTheSixteenCuratedModes) {
    const auto& catalogue = Mode::catalogue();
    EXPECT_EQ(catalogue.size(), 16u);
    for (const auto& [key, mode] : catalogue) {
        EXPECT_EQ(key, mode.key);
        EXPECT_EQ(identity(mode), mode.key);
        // ModeKey::hct is the one curated mode in the party bracket; the other fifteen are solo.
        EXPECT_EQ(mode.bracket, key == ModeKey::hct ? Mode::Bracket::party : Mode::Bracket::solo)
            << key.rawValue;
    }
    EXPECT_EQ(catalogue.at(ModeKey::noDebuffFly).name, "NoDebuff Fly");
    EXPECT_EQ(catalogue.at(ModeKey::skywarsOres).name, "SkyWars Ores");
}

// Underscores and spaces separate words, and empty words vanish: "__sky__wars_" gives "Sky Wars"
// and "___" gives no name at all. Each word gets a capital first letter and a lowercase rest, so
// "sKY_wARS" also becomes "Sky Wars". The "élite" case needs capitalising by character, because
// that letter takes more than one byte in UTF-8. The key itself stays as given.
TEST(ModeOf, KeepsCuratedModesAndNamesOthersAfterTheirWords) {
    const struct {
        ModeKey key;
        std::string name;
        Mode::Bracket bracket;
    } cases[] = {
        {ModeKey::hct, "HCT Teams", Mode::Bracket::party},
        {ModeKey::mlgRush, "MLG Rush", Mode::Bracket::solo},
        {"sky_wars", "Sky Wars", Mode::Bracket::solo},
        {"__sky__wars_", "Sky Wars", Mode::Bracket::solo},
        {"sKY_wARS", "Sky Wars", Mode::Bracket::solo},
        {"No_debuff", "No Debuff", Mode::Bracket::solo},
        {"bow spleef_duel", "Bow Spleef Duel", Mode::Bracket::solo},
        {"élite_duels", "Élite Duels", Mode::Bracket::solo},
        {"___", "", Mode::Bracket::solo},
        {"", "", Mode::Bracket::solo},
    };
    for (const auto& c : cases) {
        const Mode mode = Mode::of(c.key);
        EXPECT_EQ(mode.key, c.key) << c.key.rawValue;
        EXPECT_EQ(mode.name, c.name) << c.key.rawValue;
        EXPECT_EQ(mode.bracket, c.bracket) << c.key.rawValue;
    }
    EXPECT_EQ(Mode::of(ModeKey::boxing), Mode::catalogue().at(ModeKey::boxing));
}

// Ladders hold 13 of the 16 curated modes, leaving out resistance, build and actionPack.
TEST(ModeLists, PickLaddersAndTierBoardsInDisplayOrder) {
    EXPECT_EQ(keysOf(Mode::ladders()),
              (std::vector<std::string>{"no_debuff", "boxing", "frizmine", "fireball_fight",
                                        "mlg_rush", "hct", "no_debuff_fly", "sumo", "mace",
                                        "the_bridge", "bed_fight", "battle_rush", "skywars_ores"}));
    EXPECT_EQ(keysOf(Mode::tiers()), (std::vector<std::string>{"no_debuff", "boxing", "sumo"}));
    for (const Mode& mode : Mode::ladders()) {
        EXPECT_EQ(mode, Mode::catalogue().at(mode.key));
    }
}

TEST(ModeTables, AreBuiltOnceForEveryThread) {
    // Sized before any thread starts, so each thread writes its own element and the vector never
    // reallocates under them.
    std::vector<const void*> seen(8);
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // The index is captured by value because the loop goes on changing it while the threads
        // run.
        threads.emplace_back([&seen, i] {
            seen[i] = &Mode::ladders();
            EXPECT_EQ(Mode::ladders().size(), 13u);
        });
    }
    // Destroying a std::jthread joins it, so every write to the addresses is finished before the
    // next line reads them.
    threads.clear();
    EXPECT_TRUE(std::ranges::all_of(seen, [&](const void* table) { return table == seen[0]; }));
}

TEST(ModeIcon, NamesTheModeImageByTheKeyUnchanged) {
    EXPECT_EQ(Mode::of(ModeKey::fireballFight).icon(), "Modes/fireball_fight");
    EXPECT_EQ(Mode::of("Sky_Wars").icon(), "Modes/Sky_Wars");
}

TEST(ModeEquality, CoversKeyNameAndBracket) {
    const Mode sumo = Mode::of(ModeKey::sumo);
    Mode renamed = sumo;
    renamed.name = "Sumo!";
    Mode party = sumo;
    party.bracket = Mode::Bracket::party;
    EXPECT_NE(sumo, renamed);
    EXPECT_NE(sumo, party);
    // Four values go in and the repeated one is dropped, leaving 3.
    const std::unordered_set<Mode> modes{sumo, renamed, party, sumo};
    EXPECT_EQ(modes.size(), 3u);
}

TEST(RawTexts, AcceptExactlyTheTableTexts) {
    EXPECT_EQ(json::fromWire<Mode::Bracket>("1v1"), Mode::Bracket::solo);
    EXPECT_EQ(json::fromWire<Mode::Bracket>("party"), Mode::Bracket::party);
    // The wire text of the solo bracket is "1v1", so the enumerator's own name is rejected.
    EXPECT_FALSE(json::fromWire<Mode::Bracket>("solo"));
    EXPECT_EQ(json::toWire(Mode::Bracket::solo), "1v1");

    EXPECT_EQ(json::fromWire<Queue>("casual"), Queue::casual);
    EXPECT_FALSE(json::fromWire<Queue>("Ranked"));
    EXPECT_FALSE(json::fromWire<Queue>("solo"));
    EXPECT_EQ(json::toWire(Queue::ranked), "ranked");
    // Comparing whole arrays fixes both the number of cases and their order, ranked first.
    EXPECT_EQ(json::allCases<Queue>(), (std::array{Queue::ranked, Queue::casual}));
}

} // namespace
} // namespace tovrin
