#pragma once

// The records of the store platform through which the community sells in-game items. They are read
// with the plain decoder: keys as they stand and no dates; members not listed are ignored.

#include "tovrin/json/record.hpp"
#include "tovrin/url.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin {

/// One item for sale. Its `id` is its identity in lists and the item a checkout asks for.
struct StoreItem {
    std::int64_t id = 0;
    /// Display name.
    std::string name;
    /// Price, as the platform sends it.
    double cost = 0;
    std::optional<std::string> description;
    /// Picture; absent when the platform sends none, null, an empty text or text that is not an
    /// absolute URL.
    std::optional<URL> image;

    static constexpr auto fields() {
        return std::tuple{json::field("id", &StoreItem::id), json::field("name", &StoreItem::name),
                          json::field("cost", &StoreItem::cost),
                          json::field("description", &StoreItem::description),
                          json::field("image", &StoreItem::image)};
    }
};

/// A category of the shop's catalogue with its items in the order sent. Its `id` is its identity
/// in lists.
struct StoreCategory {
    std::int64_t id = 0;
    std::string name;
    std::vector<StoreItem> items;

    static constexpr auto fields() {
        return std::tuple{json::field("id", &StoreCategory::id),
                          json::field("name", &StoreCategory::name),
                          json::field("items", &StoreCategory::items)};
    }
};

/// The shop's catalogue: its categories in the order sent, and the currency its prices are in when
/// the platform names one ("EUR").
struct StoreCatalogue {
    std::optional<std::string> currency;
    std::vector<StoreCategory> categories;

    static constexpr auto fields() {
        return std::tuple{json::field("currency", &StoreCatalogue::currency),
                          json::field("categories", &StoreCatalogue::categories)};
    }
};

/// One recent purchase in the shop.
struct StorePurchase {
    /// What was bought.
    struct Item {
        std::int64_t id = 0;
        std::string name;
        /// Picture reference, held as the text sent (it is not read as a URL).
        std::optional<std::string> image;

        static constexpr auto fields() {
            return std::tuple{json::field("id", &Item::id), json::field("name", &Item::name),
                              json::field("image", &Item::image)};
        }
    };

    /// The buyer's name.
    std::string buyer;
    Item item;

    static constexpr auto fields() {
        return std::tuple{json::field("buyer", &StorePurchase::buyer),
                          json::field("item", &StorePurchase::item)};
    }
};

} // namespace tovrin

#pragma GCC visibility pop
