/*
 * Turns scheduled matches into JSON, either as a list seen from one player or as a single match
 * with its sides in a neutral order. Both forms share the head members and the way a side is
 * written; the list adds the player's own result and splits the other sides into opponents and
 * allies. The current time is passed through to the schedule lookups. An unknown player or match
 * gives no value, while a known player without matching matches gives an empty array.
 */
#include "tovrin/demo/match_data.hpp"

#include "game/match_schedule.hpp"
#include "tovrin/demo/demo_data.hpp"
#include "tovrin/demo/json_builder.hpp"

namespace tovrin::demo {

namespace {

using namespace game;

// Writes a complete object, so the caller must have written a key or opened an array just before.
void writeSide(JsonBuilder& json, const SideFigures& side) {
    json.beginObject()
        .field("name", side.player->name)
        .field("team", side.team)
        .field("won", side.won)
        .field("kills", side.kills)
        .field("hits", side.hits)
        .field("criticals", side.criticals)
        .field("damage", side.damage)
        .field("pots", side.pots)
        .field("accuracy", side.accuracy)
        .field("stolen", side.stolen)
        .field("eloChange", side.eloChange);
    // Left out when absent, unlike health and inventory below, which are written as null.
    if (side.eloAfter) {
        json.field("eloAfter", *side.eloAfter);
    }
    json.field("combo", side.combo);
    // A player who left before the end has neither health nor inventory; the service says so
    // with nulls.
    if (side.health) {
        json.field("health", *side.health);
    } else {
        json.field("health", nullptr);
    }
    json.key("inventory");
    if (side.inventory) {
        json.beginArray();
        for (const InventorySlot& slot : *side.inventory) {
            json.beginObject()
                .field("slot", slot.slot)
                .field("item", slot.item)
                .field("count", slot.count)
                .field("enchanted", slot.enchanted)
                .endObject();
        }
        json.endArray();
    } else {
        json.value(nullptr);
    }
    json.endObject();
}

/// The members every match shares, seen from anyone.
void writeMatchHead(JsonBuilder& json, const ScheduledMatch& match) {
    // Adds to an object the caller has opened and leaves it open for more members. endedAt is in
    // seconds and is multiplied by 1000 for the formatter.
    json.field("id", match.id)
        .field("mode", match.mode->key)
        .field("format", match.format())
        .field("ranked", match.ranked)
        .field("potions", match.mode->potions)
        .field("duration", match.duration)
        .field("endedAt", formatTimestampUTC(match.endedAt * 1000));
}

// The player must have taken part in the match, since the result of sideOf is dereferenced
// unchecked.
void writeEntry(JsonBuilder& json, const ScheduledMatch& match, const Player& player) {
    const SideFigures& own = *match.sideOf(player);
    json.beginObject();
    writeMatchHead(json, match);
    json.field("won", own.won).field("eloChange", own.eloChange);
    if (own.eloAfter) {
        json.field("eloAfter", *own.eloAfter);
    }
    json.key("own");
    writeSide(json, own);
    json.key("opponents").beginArray();
    // With teams 0, 0, 1, 1 and the player on team 0, this loop writes two opponents and the next
    // one writes a single ally, skipping the player.
    for (const SideFigures& side : match.sides) {
        if (side.team != own.team) {
            writeSide(json, side);
        }
    }
    json.endArray().key("allies").beginArray();
    for (const SideFigures& side : match.sides) {
        if (side.team == own.team && side.player != own.player) {
            writeSide(json, side);
        }
    }
    json.endArray().endObject();
}

} // namespace

std::optional<std::string> matchListJSON(std::string_view name, const MatchQuery& query,
                                         std::int64_t nowSeconds) {
    const Player* player = Population::instance().find(name);
    if (player == nullptr) {
        return std::nullopt;
    }
    const auto matches = matchesOf(
        *player,
        {.mode = query.mode, .ranked = query.ranked, .before = query.before, .limit = query.limit},
        nowSeconds);
    JsonBuilder json;
    json.beginArray();
    for (const ScheduledMatch& match : matches) {
        writeEntry(json, match, *player);
    }
    json.endArray();
    return json.str();
}

std::optional<std::string> matchDetailJSON(std::int64_t id, std::int64_t nowSeconds) {
    const auto match = matchById(id, nowSeconds);
    if (!match) {
        return std::nullopt;
    }
    JsonBuilder json;
    json.beginObject();
    writeMatchHead(json, *match);
    json.key("players").beginArray();
    for (const SideFigures& side : match->sides) {
        writeSide(json, side);
    }
    json.endArray().endObject();
    return json.str();
}

} // namespace tovrin::demo
