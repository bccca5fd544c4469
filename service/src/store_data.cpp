/*
 * Holds a small shop as constant tables and writes it out as a JSON catalogue, a list of recent
 * purchases or an error reply. Items are grouped into categories, and purchases refer to them by
 * id, so findStoreItem is the link between the two. Purchases are kept as ages and turn into
 * timestamps once a caller passes the current time, so the functions here read no clock. The
 * nickname check stands apart and uses none of the tables.
 */
#include "tovrin/demo/store_data.hpp"

#include "tovrin/demo/demo_data.hpp"
#include "tovrin/demo/json_builder.hpp"

#include <array>

namespace tovrin::demo {
namespace {

constexpr std::array ranks{
    StoreItem{101, "VIP", 4.99,
              "A gold VIP tag in chat and on the tab list, and two more saved kits.",
              "https://cdn.tovrin.example/store/ranks/vip.png"},
    StoreItem{102, "MVP", 9.99, "Everything VIP has, a cyan MVP tag and private duel arenas.",
              "https://cdn.tovrin.example/store/ranks/mvp.png"},
    StoreItem{103, "Legend", 19.99, std::nullopt, ""},
};

constexpr std::array cosmetics{
    StoreItem{201, "Lightning Kill Effect", 2.49,
              "Strikes where your opponent fell with a bolt of lightning.",
              "https://cdn.tovrin.example/store/cosmetics/lightning.png"},
    StoreItem{202, "Ender Cape", 3.99, std::nullopt,
              "https://cdn.tovrin.example/store/cosmetics/ender-cape.png"},
    StoreItem{203, "Golden Arrow Trail", 1.5, "Your arrows leave a trail of golden sparks.", ""},
};

constexpr std::array keys{
    StoreItem{401, "Duel Crate Key", 0.99, "Opens one duel crate at spawn.",
              "https://cdn.tovrin.example/store/keys/duel-key.png"},
    StoreItem{402, "5 × Duel Crate Keys", 3.99, "Opens five duel crates at spawn.",
              "https://cdn.tovrin.example/store/keys/duel-key-5.png"},
    StoreItem{403, "Club Banner Slot", 5, "One more banner for your club's hall.",
              "https://cdn.tovrin.example/store/keys/banner-slot.png"},
};

// Category 3 sells nothing between seasons; the platform still lists it.
constexpr std::array categories{
    StoreCategory{1, "Ranks", ranks},
    StoreCategory{2, "Cosmetics", cosmetics},
    StoreCategory{3, "Seasonal", {}},
    StoreCategory{4, "Crate Keys", keys},
};

struct Purchase {
    std::string_view buyer;
    std::int64_t itemId;
    /// How long before the moment asked for it was bought.
    std::int64_t minutesAgo;
};

// Listed newest first, from 3 to 377 minutes ago, and written in this order without sorting. Each
// itemId must exist in one of the categories, because the writer uses the lookup's result without
// a null check.
constexpr std::array purchases{
    Purchase{"DiamondDuelist", 102, 3},   Purchase{"Frostbyte 42", 401, 11},
    Purchase{"PvPotato", 201, 26},        Purchase{"MossyMara", 103, 58},
    Purchase{"xXNetherKingXx", 402, 95},  Purchase{"Kitsune Kaze", 203, 142},
    Purchase{"DiamondDuelist", 401, 210}, Purchase{"LavaLlama", 101, 377},
};

void writeItem(JsonBuilder& json, const StoreItem& item) {
    json.beginObject().field("id", item.id).field("name", item.name).field("cost", item.cost);
    // The key is written either way, so a client finds "description" on each item, as null where
    // there is none (items 103 and 202).
    if (item.description) {
        json.field("description", *item.description);
    } else {
        json.field("description", nullptr);
    }
    json.field("image", item.image).field("type", "package").endObject();
}

} // namespace

std::span<const StoreCategory> storeCategories() {
    return categories;
}

const StoreItem* findStoreItem(std::int64_t id) {
    // Scans the categories in order and returns the first match, so an id must be unique across
    // categories, not just within one. The pointer refers to constant static data and is not the
    // caller's to free.
    for (const StoreCategory& category : categories) {
        for (const StoreItem& item : category.items) {
            if (item.id == id) {
                return &item;
            }
        }
    }
    return nullptr;
}

std::string storeCatalogueJSON() {
    JsonBuilder json;
    json.beginObject().key("response").beginObject().field("currency", "EUR");
    json.key("categories").beginArray();
    for (const StoreCategory& category : categories) {
        json.beginObject().field("id", category.id).field("name", category.name);
        json.key("items").beginArray();
        for (const StoreItem& item : category.items) {
            writeItem(json, item);
        }
        json.endArray().endObject();
    }
    json.endArray().endObject().endObject();
    return json.str();
}

std::string storeLastPurchasesJSON(std::int64_t nowSeconds) {
    JsonBuilder json;
    json.beginObject().key("response").beginArray();
    for (const Purchase& purchase : purchases) {
        const StoreItem& item = *findStoreItem(purchase.itemId);
        json.beginObject().field("buyer", purchase.buyer);
        json.key("item").beginObject().field("id", item.id).field("name", item.name);
        // An item without a picture gets null here, while the catalogue writes the same item's
        // image as "". Item 103 shows both forms.
        if (item.image.empty()) {
            json.field("image", nullptr);
        } else {
            json.field("image", item.image);
        }
        json.endObject();
        // Minutes become seconds, then the milliseconds the formatter takes. With nowSeconds
        // 1798748130 (20:15:30) and an age of 3, this is (1798748130 - 180) * 1000, or 20:12:30.
        json.field("purchasedAt",
                   formatTimestampUTC((nowSeconds - purchase.minutesAgo * 60) * 1000));
        json.endObject();
    }
    json.endArray().endObject();
    return json.str();
}

std::string storeErrorJSON(std::string_view message) {
    JsonBuilder json;
    json.beginObject()
        .field("response", nullptr)
        .key("error")
        .beginObject()
        .field("message", message)
        .endObject()
        .endObject();
    return json.str();
}

bool isPlayerNickname(std::string_view text) {
    // The length test comes first, so front() and back() are not reached on empty text. Length
    // counts bytes: 3 and 16 pass, 2 and 17 fail.
    if (text.size() < 3 || text.size() > 16 || text.front() == ' ' || text.back() == ' ') {
        return false;
    }
    for (const char c : text) {
        // Plain ASCII ranges, independent of the locale: an underscore or a byte of a multi-byte
        // UTF-8 letter fails. Inner spaces pass, as in "Frostbyte 42".
        const bool allowed =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

} // namespace tovrin::demo
