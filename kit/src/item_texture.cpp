/*
 * Maps an item identifier to the path of its texture and to readable text. Both first drop the
 * namespace prefix through the same helper, so "minecraft:bow" and "bow" give the same results. A
 * texture comes from the exact-match table when it can; otherwise potions are recognised by words
 * inside their name, and anything else has no texture. The only shared state is the constant
 * table, which is built once on first use.
 */
#include "tovrin/item_texture.hpp"

#include "text/case_mapping.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace tovrin::ItemTexture {

namespace {

/// The identifier without one leading "minecraft:" (case-sensitive); nothing else is trimmed.
std::string_view itemName(std::string_view identifier) {
    constexpr std::string_view prefix = "minecraft:";
    if (identifier.starts_with(prefix)) {
        identifier.remove_prefix(prefix.size());
    }
    return identifier;
}

/// Potion effects by the first search text found in the item name, in this order: a name with
/// both "heal" and "regeneration" heals.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> potionEffects{{
    {"heal", "heal"},
    {"regeneration", "regeneration"},
    {"swiftness", "moveSpeed"},
    {"speed", "moveSpeed"},
    {"strength", "damageBoost"},
    {"fire_resistance", "fireResistance"},
}};

} // namespace

// Keys and values view string literals, so they stay valid for the whole run, as does the returned
// reference. Keys carry no namespace and match case-sensitively; values lack the "Items/" folder,
// which asset() adds.
const std::unordered_map<std::string_view, std::string_view>& textures() {
    static const std::unordered_map<std::string_view, std::string_view> table{
        // Items whose texture carries their own name.
        {"diamond_sword", "diamond_sword"},
        {"iron_sword", "iron_sword"},
        {"stone_sword", "stone_sword"},
        {"netherite_sword", "netherite_sword"},
        {"diamond_axe", "diamond_axe"},
        {"netherite_axe", "netherite_axe"},
        {"iron_pickaxe", "iron_pickaxe"},
        {"diamond_helmet", "diamond_helmet"},
        {"diamond_chestplate", "diamond_chestplate"},
        {"diamond_leggings", "diamond_leggings"},
        {"diamond_boots", "diamond_boots"},
        {"netherite_helmet", "netherite_helmet"},
        {"netherite_chestplate", "netherite_chestplate"},
        {"netherite_leggings", "netherite_leggings"},
        {"netherite_boots", "netherite_boots"},
        {"chainmail_chestplate", "chainmail_chestplate"},
        {"ender_pearl", "ender_pearl"},
        {"arrow", "arrow"},
        {"stick", "stick"},
        {"shears", "shears"},
        {"blaze_rod", "blaze_rod"},
        {"experience_bottle", "experience_bottle"},
        {"mace", "mace"},
        {"wind_charge", "wind_charge"},
        {"totem", "totem"},
        {"snowball", "snowball"},
        {"egg", "egg"},
        {"end_stone", "end_stone"},
        {"ladder", "ladder"},
        {"web", "web"},
        {"cobblestone", "cobblestone"},
        // Items drawn with a texture of another name, some sharing one.
        {"golden_sword", "gold_sword"},
        {"wooden_sword", "wood_sword"},
        {"wooden_axe", "wood_axe"},
        {"wooden_pickaxe", "wood_pickaxe"},
        {"leather_tunic", "leather_chestplate"},
        {"golden_apple", "apple_golden"},
        {"enchanted_golden_apple", "apple_golden"},
        {"golden_carrot", "carrot_golden"},
        {"steak", "beef_cooked"},
        {"cooked_beef", "beef_cooked"},
        {"bow", "bow_standby"},
        {"fishing_rod", "fishing_rod_uncast"},
        {"fire_charge", "fireball"},
        {"totem_of_undying", "totem"},
        {"nautilus_shell", "nautilus"},
        {"sandstone", "sandstone_normal"},
        {"white_wool", "wool_colored_white"},
        {"wool", "wool_colored_white"},
        {"tnt", "tnt_side"},
        {"cobweb", "web"},
        {"oak_planks", "planks_oak"},
    };
    return table;
}

std::optional<std::string> asset(std::string_view identifier) {
    const std::string_view item = itemName(identifier);
    const auto& table = textures();
    // The table goes first, so a listed name is never searched for potion words: "cooked_beef"
    // gives "Items/beef_cooked".
    if (const auto found = table.find(item); found != table.end()) {
        return "Items/" + std::string(found->second);
    }
    if (!item.contains("potion")) {
        return std::nullopt;
    }
    // Splash only selects the prefix; the effect is sought separately.
    // "splash_potion_of_swiftness" matches "swiftness" and gives
    // "Items/potion_bottle_splash_moveSpeed".
    const bool splash = item.contains("splash");
    for (const auto& [search, effect] : potionEffects) {
        if (item.contains(search)) {
            return (splash ? "Items/potion_bottle_splash_" : "Items/potion_bottle_") +
                   std::string(effect);
        }
    }
    // A potion whose name holds none of the listed effects still gets a generic bottle, plain
    // "potion" the drinkable one.
    return splash ? "Items/potion_bottle_splash" : "Items/potion_bottle_drinkable";
}

std::string name(std::string_view identifier) {
    std::string spaced(itemName(identifier));
    // Underscores become spaces before the first letter is handled, so "minecraft:golden_apple" is
    // passed on as "golden apple". No table is consulted, so unlisted items get a name too.
    std::ranges::replace(spaced, '_', ' ');
    return text::uppercasingFirst(spaced);
}

} // namespace tovrin::ItemTexture
