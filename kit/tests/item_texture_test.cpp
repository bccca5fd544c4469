/*
 * Pins down how an item identifier turns into a texture path and a readable name. Both results
 * start by dropping one exact minecraft: prefix. For the path, the rest is matched against a table
 * of items or read as a potion, and an identifier that is neither has no path. The name needs no
 * match, so unknown items still get one.
 */
#include "tovrin/item_texture.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tovrin {
namespace {

// Potion texts are matched by what they contain, case included. SPLASH_potion contains potion but
// not splash, so it gets the drinkable bottle, while Potion_of_healing matches nothing. With
// healing and regeneration both present, healing wins; an effect without its own bottle, such as
// night vision, falls back to the plain one.
TEST(ItemTextureAsset, MapsIdentifiersToTexturesAndPotionBottles) {
    const struct {
        std::string_view identifier;
        std::optional<std::string> asset;
    } cases[] = {
        // Table entries, with and without the prefix, shared textures included.
        {"golden_apple", "Items/apple_golden"},
        {"minecraft:golden_apple", "Items/apple_golden"},
        {"enchanted_golden_apple", "Items/apple_golden"},
        {"minecraft:enchanted_golden_apple", "Items/apple_golden"},
        {"bow", "Items/bow_standby"},
        {"fishing_rod", "Items/fishing_rod_uncast"},
        {"cobweb", "Items/web"},
        {"web", "Items/web"},
        {"minecraft:diamond_sword", "Items/diamond_sword"},
        {"totem_of_undying", "Items/totem"},
        {"minecraft:oak_planks", "Items/planks_oak"},
        // The prefix is exact and removed once.
        {"Minecraft:bow", std::nullopt},
        {"minecraft:minecraft:bow", std::nullopt},
        {" minecraft:bow", std::nullopt},
        {"BOW", std::nullopt},
        // Neither a table entry nor a potion.
        {"minecraft:wooden_hoe", std::nullopt},
        {"shield", std::nullopt},
        {"", std::nullopt},
        {"minecraft:", std::nullopt},
        // Potions by kind and by the first effect found.
        {"potion", "Items/potion_bottle_drinkable"},
        {"minecraft:splash_potion", "Items/potion_bottle_splash"},
        {"minecraft:potion_of_long_night_vision", "Items/potion_bottle_drinkable"},
        {"splash_potion_of_healing", "Items/potion_bottle_splash_heal"},
        {"potion_of_healing_and_regeneration", "Items/potion_bottle_heal"},
        {"minecraft:potion_of_strength", "Items/potion_bottle_damageBoost"},
        {"potion_of_swiftness", "Items/potion_bottle_moveSpeed"},
        {"potion_of_long_speed", "Items/potion_bottle_moveSpeed"},
        {"splash_potion_of_fire_resistance", "Items/potion_bottle_splash_fireResistance"},
        {"lingering_potion_of_regeneration", "Items/potion_bottle_regeneration"},
        {"Potion_of_healing", std::nullopt},
        {"SPLASH_potion", "Items/potion_bottle_drinkable"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ItemTexture::asset(c.identifier), c.asset) << c.identifier;
    }
}

TEST(ItemTextureTable, HoldsFiftyTwoItems) {
    const auto& textures = ItemTexture::textures();
    // Has to be changed along with the table whenever an entry is added or removed. The values
    // below are bare texture names, without the Items/ folder that the paths carry.
    EXPECT_EQ(textures.size(), 52u);
    EXPECT_EQ(textures.at("steak"), "beef_cooked");
    EXPECT_EQ(textures.at("cooked_beef"), "beef_cooked");
    EXPECT_EQ(textures.at("wool"), "wool_colored_white");
    EXPECT_EQ(textures.at("tnt"), "tnt_side");
}

// The first character is raised as a character, not as a byte: é takes two bytes in UTF-8 and
// still becomes É. Later letters keep their case, so TNT_minecart gives TNT minecart, and a
// leading underscore turns into a space, which has no capital.
TEST(ItemTextureName, SpacesWordsAndRaisesOnlyTheFirstCharacter) {
    const struct {
        std::string_view identifier;
        std::string_view name;
    } cases[] = {
        {"minecraft:enchanted_golden_apple", "Enchanted golden apple"},
        {"enchanted_golden_apple", "Enchanted golden apple"},
        {"tnt", "Tnt"},
        {"steak", "Steak"},
        {"minecraft:TNT_minecart", "TNT minecart"},
        {"Minecraft:bow", "Minecraft:bow"},
        {"minecraft:minecraft:bow", "Minecraft:bow"},
        {"_leading", " leading"},
        {"éclair", "Éclair"},
        {"minecraft:", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ItemTexture::name(c.identifier), c.name) << c.identifier;
    }
}

} // namespace
} // namespace tovrin
