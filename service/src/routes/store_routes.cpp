/*
 * Serves the demo store: two read calls in the platform's style, a checkout call that takes an
 * order, and the page its link opens. addStoreRoutes registers them all. The read calls first ask
 * refusal whether to turn the request away, and such errors travel in the body with Reply's
 * default status. checkout instead sets real HTTP error statuses, then answers with a URL that
 * carries the item and nickname, and paymentPage checks both again because nothing is remembered
 * between the two calls.
 */
#include "routes/service_routes.hpp"
#include "tovrin/demo/json_builder.hpp"
#include "tovrin/demo/store_data.hpp"

#include <charconv>
#include <optional>
#include <simdjson.h>
#include <string>
#include <utility>
#include <vector>

namespace tovrin::demo {
namespace {

using Parameters = std::vector<std::pair<std::string, std::string>>;

/// The query's items, percent-decoded, in the order sent.
Parameters queryParameters(std::string_view query) {
    Parameters parameters;
    // Splitting happens before decoding, so an escaped %26 or %3D stays inside its name or value.
    // "a&&b" yields an item with an empty name in the middle, while a trailing '&' adds nothing.
    while (!query.empty()) {
        const auto end = query.find('&');
        const std::string_view item = query.substr(0, end);
        // Only the first '=' separates: "a=b=c" gives the name "a" and the value "b=c". Without
        // one, the whole item is the name and the value is empty.
        const auto equals = item.find('=');
        parameters.emplace_back(percentDecoded(item.substr(0, equals)),
                                equals == std::string_view::npos
                                    ? std::string()
                                    : percentDecoded(item.substr(equals + 1)));
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    }
    return parameters;
}

// The first match wins, so "v=3&v=2" reads as 3. Nothing means the name was absent; a name sent
// without a value gives an empty string instead.
std::optional<std::string> parameter(const Parameters& parameters, std::string_view name) {
    for (const auto& [key, value] : parameters) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

// Leaves the status at Reply's default, for platform errors as well as for data.
Reply envelope(std::string body) {
    return Reply{.body = std::move(body)};
}

/// The platform's checks every call makes: the version, then the shop parameter `shopParameter`
/// ("shops" takes a comma-separated list). The error envelope to answer, or nothing when they pass.
std::optional<Reply> refusal(const RouteRequest& call, std::string_view shopParameter) {
    const Parameters parameters = queryParameters(call.request.query);
    const auto version = parameter(parameters, "v");
    if (!version) {
        return envelope(storeErrorJSON("Missing the API version; send v=3"));
    }
    if (*version != "3") {
        return envelope(storeErrorJSON("API version " + *version + " is not supported; send v=3"));
    }
    const auto shops = parameter(parameters, shopParameter);
    if (!shops || shops->empty()) {
        return envelope(storeErrorJSON("Missing parameter " + std::string(shopParameter)));
    }
    // A single "shop" value is cut at NUL, which ordinary text does not contain, so it is compared
    // whole.
    const char separator = shopParameter == "shops" ? ',' : '\0';
    std::string_view rest = *shops;
    // Each listed shop must equal storeShopIdentifier, and the first that differs ends the check
    // with its name in the error. A trailing comma leaves an empty last item, which is compared
    // like the others.
    for (;;) {
        const auto end = rest.find(separator);
        const std::string_view shop = rest.substr(0, end);
        if (shop != storeShopIdentifier) {
            return envelope(storeErrorJSON("Shop " + std::string(shop) + " does not exist"));
        }
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        rest.remove_prefix(end + 1);
    }
}

Reply checkoutError(int status, std::string_view message) {
    JsonBuilder json;
    json.beginObject().field("error", message).endObject();
    return Reply{.status = status, .body = json.str()};
}

// Without a format argument to_chars writes the shortest text that reads back as the same double:
// 4.99 gives "4.99" and 10.0 gives "10", with no padding to two decimals. The shortest form of any
// double fits in 32 characters, so the error code is not read.
std::string formatCost(double cost) {
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, cost);
    return std::string(digits, written.ptr);
}

/// The path segment of a valid nickname: spaces are its only bytes that need escaping.
std::string nicknameSegment(std::string_view nickname) {
    // "Pixel Knight" becomes "Pixel%20Knight". Other bytes pass through unchanged, so call this
    // only after isPlayerNickname has accepted the text.
    std::string segment;
    for (const char c : nickname) {
        segment += c == ' ' ? std::string("%20") : std::string(1, c);
    }
    return segment;
}

Reply checkout(const RouteRequest& call) {
    const RecordedRequest& request = call.request;
    const auto contentType = request.header("Content-Type");
    // The semicolon in the prefix admits "application/json; charset=utf-8" but not
    // "application/jsonp".
    if (!contentType ||
        !(*contentType == "application/json" || contentType->starts_with("application/json;"))) {
        return checkoutError(415, "Send the order as application/json");
    }
    // The parser owns the memory that order and nickname point into, so it has to live until the
    // reply is built.
    simdjson::dom::parser parser;
    simdjson::dom::element order;
    std::int64_t itemId = 0;
    std::string_view nickname;
    // Each get returns an error code that is true on failure. The short-circuit order matters:
    // order is read only once parsing has succeeded, and a body that is not an object fails at the
    // first lookup.
    if (parser.parse(request.body).get(order) || order["itemId"].get_int64().get(itemId) ||
        order["nickname"].get_string().get(nickname)) {
        return checkoutError(
            400, "The order must be a JSON object with an integer itemId and a string nickname");
    }
    if (!isPlayerNickname(nickname)) {
        return checkoutError(400, "\"" + std::string(nickname) +
                                      "\" is not a player's nickname: use 3 to 16 letters, "
                                      "digits or spaces");
    }
    if (findStoreItem(itemId) == nullptr) {
        return checkoutError(404, "The store sells no item " + std::to_string(itemId));
    }
    const auto host = request.header("Host");
    if (!host) {
        return checkoutError(400, "The request names no Host");
    }
    // The path has to keep the shape of the checkout/{item}/{nickname} route registered below,
    // which is where this link leads.
    JsonBuilder json;
    json.beginObject()
        .field("url", "http://" + *host + std::string(storePlatformPath) + "checkout/" +
                          std::to_string(itemId) + "/" + nicknameSegment(nickname))
        .endObject();
    return Reply{.body = json.str()};
}

Reply paymentPage(const RouteRequest& call) {
    const std::string& itemText = call.pathParameters.at("item");
    const std::string& nickname = call.pathParameters.at("nickname");
    std::int64_t itemId = 0;
    // The number must fill the whole segment: "12abc" parses as 12 but stops early, and an
    // overflowing number sets the error, so both end in the 404.
    const auto [end, error] =
        std::from_chars(itemText.data(), itemText.data() + itemText.size(), itemId);
    const StoreItem* item = error == std::errc() && end == itemText.data() + itemText.size()
                                ? findStoreItem(itemId)
                                : nullptr;
    // The address can be typed by hand, so checkout's validation is repeated. The page inserts the
    // nickname into HTML as it stands, which relies on this check.
    if (item == nullptr || !isPlayerNickname(nickname)) {
        return problemReply(404, "Not Found", "No basket at " + call.request.path);
    }
    // Item names are ours and nicknames letters, digits and spaces: nothing here needs escaping.
    std::string page = "<!doctype html>\n<html lang=\"en\"><meta charset=\"utf-8\">"
                       "<title>Tovrin store (demo): checkout</title>\n<h1>Checkout</h1>\n<p>" +
                       std::string(item->name) + " for " + nickname + ": " +
                       formatCost(item->cost) +
                       " EUR</p>\n<p>This is the demo store: nothing is charged.</p>\n</html>\n";
    return Reply{.body = std::move(page), .contentType = "text/html; charset=utf-8"};
}

} // namespace

void addStoreRoutes(RouteTable& routes) {
    const std::string platform(storePlatformPath);
    routes.add("GET", platform + "shop.getItems", [](const RouteRequest& call) {
        if (auto refused = refusal(call, "shop")) {
            return *std::move(refused);
        }
        return envelope(storeCatalogueJSON());
    });
    routes.add("GET", platform + "shop.getLastPurchases", [](const RouteRequest& call) {
        if (auto refused = refusal(call, "shops")) {
            return *std::move(refused);
        }
        return envelope(storeLastPurchasesJSON(call.nowSeconds));
    });
    // paymentPage looks its values up by the names in these braces, so rename them in both places.
    routes.add("GET", platform + "checkout/{item}/{nickname}", paymentPage);
    routes.add("POST", storeCheckoutPath, checkout);
}

} // namespace tovrin::demo
