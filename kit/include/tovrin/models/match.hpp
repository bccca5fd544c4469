#pragma once

// Finished matches: seen from one player (MatchEntry) or neutrally (MatchDetail), both made of the
// same per-participant MatchSide. Every figure is the service's own; nothing is recomputed here.

#include "tovrin/instant.hpp"
#include "tovrin/json/record.hpp"
#include "tovrin/models/mode.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin {

/// One inventory slot of a participant.
struct InventoryItem {
    std::int64_t slot = 0;
    /// The item's identifier, with or without the "minecraft:" prefix (see ItemTexture).
    std::string item;
    std::int64_t count = 0;
    bool enchanted = false;

    static constexpr auto fields() {
        return std::tuple{json::field("slot", &InventoryItem::slot),
                          json::field("item", &InventoryItem::item),
                          json::field("count", &InventoryItem::count),
                          json::field("enchanted", &InventoryItem::enchanted)};
    }
};

/// One participant's result.
struct MatchSide {
    std::string name;
    /// Participants with equal numbers fought together.
    std::int64_t team = 0;
    bool won = false;
    std::int64_t kills = 0;
    std::int64_t hits = 0;
    std::int64_t criticals = 0;
    double damage = 0;
    std::int64_t pots = 0;
    /// As the service computes and scales it.
    double accuracy = 0;
    std::int64_t stolen = 0;
    std::int64_t eloChange = 0;
    std::optional<std::int64_t> eloAfter;
    std::int64_t combo = 0;
    /// Health left at the end of the match.
    std::optional<double> health;
    /// Absent when the service does not report it, which differs from an empty inventory.
    std::optional<std::vector<InventoryItem>> inventory;

    static constexpr auto fields() {
        return std::tuple{json::field("name", &MatchSide::name),
                          json::field("team", &MatchSide::team),
                          json::field("won", &MatchSide::won),
                          json::field("kills", &MatchSide::kills),
                          json::field("hits", &MatchSide::hits),
                          json::field("criticals", &MatchSide::criticals),
                          json::field("damage", &MatchSide::damage),
                          json::field("pots", &MatchSide::pots),
                          json::field("accuracy", &MatchSide::accuracy),
                          json::field("stolen", &MatchSide::stolen),
                          json::field("eloChange", &MatchSide::eloChange),
                          json::field("eloAfter", &MatchSide::eloAfter),
                          json::field("combo", &MatchSide::combo),
                          json::field("health", &MatchSide::health),
                          json::field("inventory", &MatchSide::inventory)};
    }
};

/// One match seen from the player whose matches were asked for. Lists tell entries apart by `id`.
struct MatchEntry {
    /// The match's identifier, the one MatchDetail is fetched by.
    std::int64_t id = 0;
    ModeKey mode;
    /// The match's format as the service writes it.
    std::string format;
    /// Played in the ranked queue.
    bool ranked = false;
    /// Potions were in play.
    bool potions = false;
    /// How long the match lasted, in the service's unit.
    std::int64_t duration = 0;
    Instant endedAt{};
    /// Whether the player won.
    bool won = false;
    /// The player's Elo change; negative for a loss of Elo.
    std::int64_t eloChange = 0;
    /// The player's Elo after the match; absent when the service gives none.
    std::optional<std::int64_t> eloAfter;
    MatchSide own;
    std::vector<MatchSide> opponents;
    std::vector<MatchSide> allies;

    static constexpr auto fields() {
        return std::tuple{json::field("id", &MatchEntry::id),
                          json::field("mode", &MatchEntry::mode),
                          json::field("format", &MatchEntry::format),
                          json::field("ranked", &MatchEntry::ranked),
                          json::field("potions", &MatchEntry::potions),
                          json::field("duration", &MatchEntry::duration),
                          json::field("endedAt", &MatchEntry::endedAt),
                          json::field("won", &MatchEntry::won),
                          json::field("eloChange", &MatchEntry::eloChange),
                          json::field("eloAfter", &MatchEntry::eloAfter),
                          json::field("own", &MatchEntry::own),
                          json::field("opponents", &MatchEntry::opponents),
                          json::field("allies", &MatchEntry::allies)};
    }
};

/// One match seen neutrally: every participant in the service's order. Lists tell details apart by
/// `id`.
struct MatchDetail {
    std::int64_t id = 0;
    ModeKey mode;
    std::string format;
    bool ranked = false;
    bool potions = false;
    std::int64_t duration = 0;
    Instant endedAt{};
    std::vector<MatchSide> players;

    static constexpr auto fields() {
        return std::tuple{json::field("id", &MatchDetail::id),
                          json::field("mode", &MatchDetail::mode),
                          json::field("format", &MatchDetail::format),
                          json::field("ranked", &MatchDetail::ranked),
                          json::field("potions", &MatchDetail::potions),
                          json::field("duration", &MatchDetail::duration),
                          json::field("endedAt", &MatchDetail::endedAt),
                          json::field("players", &MatchDetail::players)};
    }
};

} // namespace tovrin

#pragma GCC visibility pop
