#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tovrin::demo {

// The demo store platform and the community's checkout call, as DemoService serves them:
//
//   GET  /store-platform/shop.getItems?v=3&shop=ID             the catalogue, in an envelope
//   GET  /store-platform/shop.getLastPurchases?v=3&shops=ID    recent purchases, in an envelope
//   GET  /store-platform/checkout/ITEM/NICKNAME                 the (demo) payment page, HTML
//   POST /api/store/checkout  {"itemId":ITEM,"nickname":NICK}  {"url": payment page}
//
// The platform answers every call with status 200 and an envelope: {"response": …} on success,
// {"response":null,"error":{"message":…}} when the version is not "3", a parameter is missing or
// the shop is not storeShopIdentifier. The checkout answers failures with {"error": …}: 415 when
// the order is not sent as application/json, 400 when it is not an object with an integer itemId
// and a string nickname or the nickname is not a player's (isPlayerNickname), 404 for an item the
// shop does not sell.

/// The one shop of the demo platform.
inline constexpr std::string_view storeShopIdentifier = "418207";
/// Where the platform's calls live on the demo service.
inline constexpr std::string_view storePlatformPath = "/store-platform/";
/// The community's checkout call on the demo service.
inline constexpr std::string_view storeCheckoutPath = "/api/store/checkout";

struct StoreItem {
    std::int64_t id = 0;
    std::string_view name{};
    double cost = 0;
    /// nullopt is sent as null.
    std::optional<std::string_view> description{};
    /// Sent as it stands, "" included.
    std::string_view image{};
};

struct StoreCategory {
    std::int64_t id = 0;
    std::string_view name{};
    std::span<const StoreItem> items{};
};

/// The catalogue in the order the platform sends it; one category has no items.
std::span<const StoreCategory> storeCategories();

/// The item called `id` in any category, or nullptr.
const StoreItem* findStoreItem(std::int64_t id);

/// The envelope answered to shop.getItems for the demo shop.
std::string storeCatalogueJSON();

/// The envelope answered to shop.getLastPurchases for the demo shop at `nowSeconds` (seconds since
/// 1970, UTC): the latest purchases first, each stamped some minutes before that moment.
std::string storeLastPurchasesJSON(std::int64_t nowSeconds);

/// The envelope of a failed call: {"response":null,"error":{"message":MESSAGE}}.
std::string storeErrorJSON(std::string_view message);

/// Whether `text` names a player: 3 to 16 ASCII letters, digits or spaces, neither first nor last
/// a space.
bool isPlayerNickname(std::string_view text);

} // namespace tovrin::demo
