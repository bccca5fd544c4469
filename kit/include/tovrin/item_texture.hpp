#pragma once

// Images and readable names for the item identifiers of match inventories ("minecraft:bow",
// "ender_pearl", …). Pure functions of the identifier; the table is built once, on first use.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#pragma GCC visibility push(default)

namespace tovrin::ItemTexture {

/// Item name (identifier without "minecraft:") → texture name: the 52 items with a texture.
const std::unordered_map<std::string_view, std::string_view>& textures();

/// The asset image for an item, "Items/…", or nothing when no texture is known. Items of the table
/// get their texture; other potions get a bottle by kind (splash or drinkable) and by effect.
std::optional<std::string> asset(std::string_view identifier);

/// A readable name: underscores become spaces and the first character is raised,
/// "minecraft:enchanted_golden_apple" → "Enchanted golden apple".
std::string name(std::string_view identifier);

} // namespace tovrin::ItemTexture

#pragma GCC visibility pop
