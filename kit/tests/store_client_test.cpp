/*
 * Runs the store client over real HTTP on loopback and checks both what it sends and what it makes
 * of the answers. A test sets up a demo service with a client, may put its own reply on a path,
 * calls the client, and then looks at the decoded value, the APIError or the request the service
 * recorded. Catalogue and purchases arrive in a shared envelope of `response` and `error`, while
 * the checkout answers with a bare `url` or `error`. A reply put on a path stays until it is
 * replaced or cleared, so loops over cases can share one store. Peers that do not speak HTTP are
 * played by a raw socket instead.
 */
#include "support/raw_peer.hpp"
#include "support/request_watch.hpp"
#include "tovrin/build_settings.hpp"
#include "tovrin/demo/demo_service.hpp"
#include "tovrin/demo/store_data.hpp"
#include "tovrin/store/store_client.hpp"

#include <algorithm>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <unordered_set>

namespace tovrin {
namespace {

const std::string itemsPath = std::string(demo::storePlatformPath) + "shop.getItems";
const std::string purchasesPath = std::string(demo::storePlatformPath) + "shop.getLastPurchases";
const std::string checkoutPath(demo::storeCheckoutPath);

/// The demo service on loopback and a store client of its platform, shop and checkout.
struct DemoStore {
    // The order of these members matters: the client is built from the service's addresses and the
    // session, so both must come before it. Destruction runs the other way, so the client goes
    // first.
    demo::DemoService service;
    // Shared, so that a test can build a second client with other settings on the same session.
    std::shared_ptr<HttpSession> session = std::make_shared<HttpSession>();
    StoreClient client{service.storeBaseURL(), std::string(demo::storeShopIdentifier),
                       service.checkoutURL(), session};

    // Puts a fixed reply on `path` in place of the demo's own behaviour. It serves any number of
    // requests until another reply is set or the answers are cleared.
    void answer(const std::string& path, int status, std::string body) {
        demo::Reply reply;
        reply.status = status;
        reply.body = std::move(body);
        service.answer(path, std::move(reply));
    }
    /// Answers the catalogue call with an envelope whose categories are `categories` (JSON).
    void answerCategories(std::string_view categories) {
        // An empty argument gives {"response":{"categories":[]}}, a valid catalogue without
        // categories.
        answer(itemsPath, 200, R"({"response":{"categories":[)" + std::string(categories) + "]}}");
    }
};

// For addresses a test knows to be valid. A text that does not parse is recorded as a failure and
// gives an empty URL, so the caller goes on. EXPECT is used because ASSERT cannot stand in a
// function that returns a value.
URL url(std::string_view text) {
    auto parsed = URL::parse(text);
    EXPECT_TRUE(parsed) << text;
    return parsed.value_or(URL{});
}

// Keeps the order of the categories, so a comparison of the ids checks the order too.
std::vector<std::int64_t> idsOf(const std::vector<StoreCategory>& categories) {
    std::vector<std::int64_t> ids;
    for (const auto& category : categories) {
        ids.push_back(category.id);
    }
    return ids;
}

/// Header names as sent, lower-cased.
std::set<std::string> headerNames(const demo::RecordedRequest& request) {
    // A set, so neither the order of the headers nor a repeated name affects the comparison.
    std::set<std::string> names;
    for (const auto& header : request.headers) {
        std::string name = header.name;
        // The parameter is an unsigned char because tolower is undefined for negative values,
        // which a plain char can hold.
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
        names.insert(name);
    }
    return names;
}

// The headers of ours are those the client names itself. The HTTP session always sends Host and
// its User-Agent and Accept-Encoding; a POST adds Content-Length.
const std::set<std::string> transportHeaders{"host", "user-agent", "accept-encoding"};

TEST(StoreClientRequests, PlatformCallsAreBareGetsWithTheVersionFirst) {
    DemoStore store;
    // The two operations return different types, so each is wrapped to report only whether it
    // succeeded. The client is passed in, which lets the table stand apart from the store.
    const struct {
        const char* operation;
        std::function<bool(const StoreClient&)> call;
        std::string path;
        std::string query;
    } cases[] = {
        {"categories", [](const StoreClient& c) { return c.categories().has_value(); }, itemsPath,
         "v=3&shop=418207"},
        {"lastPurchases", [](const StoreClient& c) { return c.lastPurchases().has_value(); },
         purchasesPath, "v=3&shops=418207"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.call(store.client)) << c.operation;
        // The service hands out only its latest request, so it has to be read before the next
        // call.
        const auto request = store.service.lastRequest();
        ASSERT_TRUE(request) << c.operation;
        EXPECT_EQ(request->method, "GET") << c.operation;
        EXPECT_EQ(request->path, c.path);
        // The query is compared as raw text, so the order and the exact names count: one call says
        // `shop`, the other `shops`.
        EXPECT_EQ(request->query, c.query);
        EXPECT_EQ(request->body, "");
        // The sets must be equal, not merely overlap, so a header the client added to a plain GET
        // would fail here.
        EXPECT_EQ(headerNames(*request), transportHeaders) << c.operation;
    }

    // The shop is one query value however it is written; the base's own path is kept.
    const StoreClient odd(store.service.origin() + "/store-platform", "a&b c=d", "", store.session);
    // The demo platform does not know this shop, so the call fails, but the request has arrived
    // and can be examined.
    EXPECT_FALSE(odd.categories());
    EXPECT_EQ(store.service.lastRequest()->path, itemsPath);
    // Escaping turns & into %26, the space into %20 and = into %3D, so the text cannot split into
    // further parameters.
    EXPECT_EQ(store.service.lastRequest()->query, "v=3&shop=a%26b%20c%3Dd");
}

TEST(StoreClientRequests, CheckoutPostsTheOrderAsCompactJSON) {
    DemoStore store;
    // This first order goes to the demo's own checkout, which accepts item 101 and this nickname.
    const auto page = store.client.checkoutURL(101, "Frostbyte 42");
    ASSERT_TRUE(page) << page.error().message();
    // The nickname's space comes back as %20 in the path. The page is plain http, which the client
    // accepts because the service runs on loopback.
    EXPECT_EQ(page->text(), store.service.origin() + "/store-platform/checkout/101/Frostbyte%2042");
    const auto request = store.service.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->path, checkoutPath);
    EXPECT_EQ(request->query, "");
    EXPECT_EQ(request->header("Content-Type"), "application/json");
    auto ours = transportHeaders;
    ours.insert({"content-type", "content-length"});
    EXPECT_EQ(headerNames(*request), ours);

    // The fixed reply stands in for the demo's checkout, which would refuse an order such as the
    // one with an empty nickname. Each order now gets a page, and only the body sent is of
    // interest.
    store.answer(checkoutPath, 200, R"({"url":"https://pay.tovrin.example/basket/7f3a"})");
    // Bodies are compared byte for byte, without spaces and with itemId first. Quotes are escaped
    // while ü stays as it is. 9007199254740993 is 2^53 + 1, which a double cannot hold: passed
    // through one it would arrive as 9007199254740992.
    const struct {
        std::int64_t item;
        std::string nickname;
        const char* body;
    } orders[] = {
        {12, "Steve", R"({"itemId":12,"nickname":"Steve"})"},
        {-1, "Kitsune \"Kaze\" ü", R"({"itemId":-1,"nickname":"Kitsune \"Kaze\" ü"})"},
        {9007199254740993, "", R"({"itemId":9007199254740993,"nickname":""})"},
    };
    for (const auto& order : orders) {
        EXPECT_TRUE(store.client.checkoutURL(order.item, order.nickname));
        EXPECT_EQ(store.service.lastRequest()->body, order.body);
    }
}

TEST(StoreClientRequests, ANicknameThatIsNotUTF8IsRefusedBeforeAnythingIsSent) {
    DemoStore store;
    // The byte 0xFF occurs nowhere in valid UTF-8, so this text cannot be put into JSON. The
    // request count of 0 below shows that the check comes before the network.
    const auto page = store.client.checkoutURL(101, "Steve\xff");
    ASSERT_FALSE(page);
    EXPECT_EQ(page.error(),
              APIError::transport("The nickname is not UTF-8 text; nothing was sent"));
    EXPECT_EQ(store.service.requestCount(), 0u);
}

TEST(StoreCatalogue, DemoCatalogueArrivesWithoutItsEmptyCategory) {
    DemoStore store;
    const auto categories = store.client.categories();
    ASSERT_TRUE(categories) << categories.error().message();

    // The expected list is built from the demo's own data by the client's rule that a category
    // without items is left out.
    std::vector<StoreCategory> expected;
    for (const auto& category : demo::storeCategories()) {
        if (category.items.empty()) {
            continue;
        }
        // The reference is used only within this pass, because the next emplace_back may move the
        // vector's elements.
        StoreCategory& wanted =
            expected.emplace_back(StoreCategory{category.id, std::string(category.name), {}});
        for (const auto& item : category.items) {
            // URL::parse gives nothing for a picture that is not an address, and the client is
            // expected to leave the image out in the same way.
            wanted.items.push_back(StoreItem{
                item.id, std::string(item.name), item.cost,
                item.description ? std::optional<std::string>(*item.description) : std::nullopt,
                URL::parse(item.image)});
        }
    }
    EXPECT_EQ(*categories, expected);
    // Written out as numbers, so the test does not rest only on the list computed above.
    EXPECT_EQ(idsOf(*categories), (std::vector<std::int64_t>{1, 2, 4}));
    // Records hash consistently with their equality, pictures included.
    const std::unordered_set<StoreCategory> distinct(categories->begin(), categories->end());
    EXPECT_EQ(distinct.size(), categories->size());
    // expected.front() was built separately from the received record. It is found only if equal
    // records also have equal hashes.
    EXPECT_EQ(distinct.count(expected.front()), 1u);
}

TEST(StoreCatalogue, EmptyCategoriesAreLeftOutAndTheRestKeepTheirOrder) {
    const std::string item = R"({"id":1,"name":"VIP","cost":4.99})";
    // Builds one category as JSON: category(2, false) gives {"id":2,"name":"C","items":[]}.
    const auto category = [&](int id, bool withItem) {
        return R"({"id":)" + std::to_string(id) + R"(,"name":"C","items":[)" +
               (withItem ? item : "") + "]}";
    };
    // The ids keep the order in which they were sent and are not sorted: 3, 1, 2 stays 3, 1, 2. A
    // catalogue whose categories are all empty, or which has none, is a success with an empty
    // list.
    const struct {
        std::string categories;
        std::vector<std::int64_t> ids;
    } cases[] = {
        {category(1, true) + "," + category(2, false) + "," + category(3, true), {1, 3}},
        {category(3, true) + "," + category(1, true) + "," + category(2, true), {3, 1, 2}},
        {category(1, false) + "," + category(2, false), {}},
        {"", {}},
    };
    DemoStore store;
    for (const auto& c : cases) {
        store.answerCategories(c.categories);
        const auto categories = store.client.categories();
        ASSERT_TRUE(categories) << c.categories << ": " << categories.error().message();
        EXPECT_EQ(idsOf(*categories), c.ids) << c.categories;
    }
}

TEST(StoreCatalogue, NamesTheCurrencyThePlatformGives) {
    // This is the inside of an object without its outer braces, so that a case can put a currency
    // in front of it or leave the key out. The second category has no items and must be gone from
    // the result.
    const std::string categories =
        R"("categories":[{"id":1,"name":"C","items":[{"id":1,"name":"VIP","cost":4.99}]},)"
        R"({"id":2,"name":"Empty","items":[]}])";
    // A currency of null and a missing key both come out as nothing, and neither makes the
    // catalogue fail.
    const struct {
        std::string response;
        std::optional<std::string> currency;
    } cases[] = {
        {R"({"currency":"EUR",)" + categories + "}", "EUR"},
        {R"({"currency":null,)" + categories + "}", std::nullopt},
        {"{" + categories + "}", std::nullopt},
    };
    DemoStore store;
    for (const auto& c : cases) {
        store.answer(itemsPath, 200, R"({"response":)" + c.response + "}");
        const auto catalogue = store.client.catalogue();
        ASSERT_TRUE(catalogue) << c.response << ": " << catalogue.error().message();
        EXPECT_EQ(catalogue->currency, c.currency) << c.response;
        EXPECT_EQ(idsOf(catalogue->categories), (std::vector<std::int64_t>{1})) << c.response;
    }
    // The demo platform prices its shop in euros.
    store.service.clearAnswers();
    // With the fixed answers cleared, the call reaches the demo's own catalogue again.
    EXPECT_EQ(store.client.catalogue()->currency, "EUR");
}

TEST(StoreCatalogue, ItemsFollowTheirRules) {
    // Fills in the id, name and cost that most rows share, so a row shows only its description and
    // image.
    const auto item = [](std::optional<std::string> description, std::optional<URL> image) {
        return StoreItem{7, "VIP", 4.99, std::move(description), std::move(image)};
    };
    // id, name and cost are required and must have the right type: 5 is read as 5.0, but "4.99" as
    // text and an id of 7.5 are refused. An image is treated more gently: text that is no complete
    // address, such as a bare path or one with port 99999, which is above 65535, gives no image.
    // An image that is a number still fails. An empty description stays an empty text and does not
    // become nothing, and unknown keys are ignored.
    const struct {
        std::string json;
        std::optional<StoreItem> expected; ///< nothing: the whole catalogue fails to decode
    } cases[] = {
        {R"({"id":7,"name":"VIP","cost":4.99,"description":"Gold tag","image":"https://cdn.tovrin.example/vip.png"})",
         item("Gold tag", url("https://cdn.tovrin.example/vip.png"))},
        {R"({"id":7,"name":"VIP","cost":4.99})", item(std::nullopt, std::nullopt)},
        {R"({"id":7,"name":"VIP","cost":4.99,"description":null,"image":null})",
         item(std::nullopt, std::nullopt)},
        {R"({"id":7,"name":"VIP","cost":4.99,"image":""})", item(std::nullopt, std::nullopt)},
        {R"({"id":7,"name":"VIP","cost":4.99,"image":"not a url"})",
         item(std::nullopt, std::nullopt)},
        {R"({"id":7,"name":"VIP","cost":4.99,"image":"/store/vip.png"})",
         item(std::nullopt, std::nullopt)},
        {R"({"id":7,"name":"VIP","cost":4.99,"image":"https://cdn.tovrin.example:99999/vip.png"})",
         item(std::nullopt, std::nullopt)},
        {R"({"id":7,"name":"VIP","cost":4.99,"description":"","image":"HTTPS://CDN.tovrin.example/V.png"})",
         item("", url("HTTPS://CDN.tovrin.example/V.png"))},
        {R"({"id":7,"name":"VIP","cost":5,"sort":3,"type":"rank"})",
         StoreItem{7, "VIP", 5.0, std::nullopt, std::nullopt}},
        {R"({"id":7,"name":"VIP","cost":4.99,"image":42})", std::nullopt},
        {R"({"id":7,"name":"VIP","description":"Gold tag"})", std::nullopt},
        {R"({"id":7,"name":"VIP","cost":"4.99"})", std::nullopt},
        {R"({"id":7,"name":"VIP","cost":null})", std::nullopt},
        {R"({"id":7.5,"name":"VIP","cost":4.99})", std::nullopt},
        {R"({"name":"VIP","cost":4.99})", std::nullopt},
        {R"({"id":7,"cost":4.99})", std::nullopt},
    };
    DemoStore store;
    for (const auto& c : cases) {
        // The item is the only one in the only category, so one bad item shows whether the whole
        // catalogue fails.
        store.answerCategories(R"({"id":1,"name":"Ranks","items":[)" + c.json + "]}");
        const auto categories = store.client.categories();
        if (c.expected) {
            ASSERT_TRUE(categories) << c.json << ": " << categories.error().message();
            ASSERT_EQ(categories->size(), 1u);
            EXPECT_EQ(categories->front().items, std::vector<StoreItem>{*c.expected}) << c.json;
        } else {
            ASSERT_FALSE(categories) << c.json;
            // Only the kind of error is checked for each row; the description is checked once,
            // after the loop.
            EXPECT_TRUE(categories.error().is<APIError::Decoding>()) << c.json;
            // message() gives the same general sentence for each decoding failure here, and the
            // detail stays in the description.
            EXPECT_EQ(categories.error().message(), "Unexpected response from the server");
        }
    }

    store.answerCategories(R"({"id":1,"name":"Ranks","items":[{"id":7,"name":"VIP"}]})");
    // The description gives the path from the top of the envelope, with list positions counted
    // from 0, then what was found and what was expected.
    EXPECT_EQ(
        store.client.categories().error(),
        APIError::decoding("response.categories[0].items[0].cost: missing, expected a number"));
}

TEST(StorePurchases, ArriveInTheOrderSentWithImagesAsText) {
    DemoStore store;
    const auto purchases = store.client.lastPurchases();
    ASSERT_TRUE(purchases) << purchases.error().message();
    std::vector<std::string> buyers;
    for (const auto& purchase : *purchases) {
        buyers.push_back(purchase.buyer);
    }
    // DiamondDuelist appears twice: purchases by the same buyer are neither merged nor dropped.
    EXPECT_EQ(buyers, (std::vector<std::string>{"DiamondDuelist", "Frostbyte 42", "PvPotato",
                                                "MossyMara", "xXNetherKingXx", "Kitsune Kaze",
                                                "DiamondDuelist", "LavaLlama"}));
    EXPECT_EQ(purchases->front().item,
              (StorePurchase::Item{102, "MVP", "https://cdn.tovrin.example/store/ranks/mvp.png"}));
    // The fourth purchase, at index 3, comes without an image and is kept.
    EXPECT_EQ((*purchases)[3].item, (StorePurchase::Item{103, "Legend", std::nullopt}));

    // Unlike a catalogue item, a purchase keeps its image as the text sent: "" and "not a url"
    // come through unchanged, and only the missing key gives nothing. The unknown `amount` is
    // ignored.
    store.answer(purchasesPath, 200,
                 R"({"response":[{"buyer":"A","item":{"id":1,"name":"VIP","image":""}},)"
                 R"({"buyer":"B","item":{"id":2,"name":"MVP","image":"not a url"}},)"
                 R"({"buyer":"C","item":{"id":3,"name":"Legend"},"amount":9.99}]})");
    EXPECT_EQ(store.client.lastPurchases(),
              (std::vector<StorePurchase>{{"A", {1, "VIP", ""}},
                                          {"B", {2, "MVP", "not a url"}},
                                          {"C", {3, "Legend", std::nullopt}}}));

    // The item has no name, and that one gap fails the whole list instead of dropping the
    // purchase.
    store.answer(purchasesPath, 200, R"({"response":[{"buyer":"A","item":{"id":1}}]})");
    EXPECT_TRUE(store.client.lastPurchases().error().is<APIError::Decoding>());
}

TEST(StoreEnvelope, APresentResponseWinsElseTheCallFailsWith502) {
    constexpr std::string_view good = R"({"response":{"categories":[]}})";
    // The status is judged first: outside 200 to 299 it becomes the error and the body is not
    // used, so even a good envelope with 503 fails and the 404's own message is dropped. Within
    // the range a `response` that is not null wins. Without one the call fails as 502, carrying
    // error.message if there is one. An `error` object must still be well formed beside a good
    // response: {"code":1} has no message and fails the decoding.
    const struct {
        int status;
        std::string body;
        /// Nothing: an empty catalogue. A decoding failure without a description: any description.
        std::optional<APIError> failure;
        // What message() has to return for the failure. Without a text from the server it is
        // "HTTP" and the status, as in "HTTP 502".
        std::string message;
    } cases[] = {
        {200, std::string(good), std::nullopt, ""},
        {201, std::string(good), std::nullopt, ""},
        {299, std::string(good), std::nullopt, ""},
        {200, R"({"response":{"categories":[]},"error":{"message":"ignored"}})", std::nullopt, ""},
        {200, R"({"response":null,"error":{"message":"Shop closed for maintenance"}})",
         APIError::status(502, "Shop closed for maintenance"), "Shop closed for maintenance"},
        {200, R"({"error":{"message":"Too many requests"}})",
         APIError::status(502, "Too many requests"), "Too many requests"},
        {200, "{}", APIError::status(502), "HTTP 502"},
        {200, R"({"response":null,"error":null})", APIError::status(502), "HTTP 502"},
        {404, R"({"response":null,"error":{"message":"No such method"}})", APIError::status(404),
         "HTTP 404"},
        {503, std::string(good), APIError::status(503), "HTTP 503"},
        {300, std::string(good), APIError::status(300), "HTTP 300"},
        {500, "<html>Internal Server Error</html>", APIError::status(500), "HTTP 500"},
        {200, "<html>Shop</html>", APIError::decoding(""), "Unexpected response from the server"},
        {200, R"({"response":{}})",
         APIError::decoding("response.categories: missing, expected an array"),
         "Unexpected response from the server"},
        {200, R"({"response":{"categories":[]},"error":{"code":1}})",
         APIError::decoding("error.message: missing, expected a string"),
         "Unexpected response from the server"},
        {200, R"([{"categories":[]}])", APIError::decoding("expected an object, found an array"),
         "Unexpected response from the server"},
        // Invalid JSON where nothing reads fails the whole envelope, at any depth.
        {200, R"({"response":{"categories":[]},"meta":[1,,2]})", APIError::decoding(""),
         "Unexpected response from the server"},
        {200, R"({"response":{"categories":[],"paging":{"next":01}}})", APIError::decoding(""),
         "Unexpected response from the server"},
        {200, R"({"response":null,"error":{"message":"Shop closed","code":NaN}})",
         APIError::decoding(""), "Unexpected response from the server"},
    };
    DemoStore store;
    for (const auto& c : cases) {
        store.answer(itemsPath, c.status, c.body);
        const auto categories = store.client.categories();
        if (!c.failure) {
            ASSERT_TRUE(categories) << c.status << " " << c.body;
            EXPECT_TRUE(categories->empty());
            continue;
        }
        ASSERT_FALSE(categories) << c.status << " " << c.body;
        // Comparing whole errors would compare the descriptions too, so a row that leaves its
        // description empty is checked for its kind only.
        if (c.failure->as<APIError::Decoding>() &&
            c.failure->as<APIError::Decoding>()->description.empty()) {
            EXPECT_TRUE(categories.error().is<APIError::Decoding>()) << c.body;
        } else {
            EXPECT_EQ(categories.error(), *c.failure) << c.status << " " << c.body;
        }
        EXPECT_EQ(categories.error().message(), c.message);
    }

    // The purchases share the envelope.
    store.answer(purchasesPath, 200, R"({"response":null,"error":{"message":"Shop 5 not found"}})");
    EXPECT_EQ(store.client.lastPurchases().error(), APIError::status(502, "Shop 5 not found"));
    store.answer(purchasesPath, 200, R"({"response":[]})");
    // An empty list is a present response, so it is a success with no purchases and not a 502.
    EXPECT_EQ(store.client.lastPurchases(), std::vector<StorePurchase>{});
}

TEST(StoreEnvelope, TheDemoPlatformRefusesUnknownShops) {
    DemoStore store;
    const StoreClient unknown(store.service.storeBaseURL(), "5", store.service.checkoutURL(),
                              store.session);
    // The platform's text reaches the error. By the envelope rule above this happens only for a
    // 2xx answer that has an error and no response.
    EXPECT_EQ(unknown.categories().error(), APIError::status(502, "Shop 5 does not exist"));
    EXPECT_EQ(unknown.lastPurchases().error(), APIError::status(502, "Shop 5 does not exist"));
}

TEST(StoreCheckout, AnswersBecomeAURLOrAnError) {
    // Any 2xx body without a usable address gives this one failure, whether `url` is missing,
    // empty, null, relative or a number, or the body is not JSON at all.
    const auto noURL = APIError::decoding("No checkout URL");
    // Outside 200 to 299 the call fails with that status even if the body has a good `url`, as the
    // row with 300 shows. A text in `error` goes along as the message, an empty one included,
    // while the number 5 or a body of HTML gives none.
    const struct {
        int status;
        std::string body;
        std::expected<URL, APIError> result;
    } cases[] = {
        {200, R"({"url":"https://pay.tovrin.example/basket/7f3a"})",
         url("https://pay.tovrin.example/basket/7f3a")},
        {201, R"({"url":"https://pay.tovrin.example/basket/7f3a","expires":900})",
         url("https://pay.tovrin.example/basket/7f3a")},
        {200, "{}", std::unexpected(noURL)},
        {200, R"({"url":""})", std::unexpected(noURL)},
        {200, R"({"url":null})", std::unexpected(noURL)},
        {200, R"({"url":"basket/7f3a"})", std::unexpected(noURL)},
        {200, R"({"url":42})", std::unexpected(noURL)},
        {200, "<html>Paid</html>", std::unexpected(noURL)},
        {400, R"({"error":"Nickname is banned from the store"})",
         std::unexpected(APIError::status(400, "Nickname is banned from the store"))},
        {409, R"({"error":"","detail":"x"})", std::unexpected(APIError::status(409, ""))},
        {400, R"({"error":5})", std::unexpected(APIError::status(400))},
        {404, "{}", std::unexpected(APIError::status(404))},
        {500, "<html>Internal Server Error</html>", std::unexpected(APIError::status(500))},
        {300, R"({"url":"https://pay.tovrin.example/basket/7f3a"})",
         std::unexpected(APIError::status(300))},
    };
    DemoStore store;
    for (const auto& c : cases) {
        store.answer(checkoutPath, c.status, c.body);
        // The result holds either the page or the error, so one comparison covers both kinds of
        // row.
        EXPECT_EQ(store.client.checkoutURL(12, "Steve"), c.result) << c.status << " " << c.body;
    }
    store.answer(checkoutPath, 500, "<html>Internal Server Error</html>");
    // The body offers no text here, so the message falls back to the status; the next answer shows
    // the server's own words taking its place.
    EXPECT_EQ(store.client.checkoutURL(12, "Steve").error().message(), "HTTP 500");
    store.answer(checkoutPath, 400, R"({"error":"Nickname is banned from the store"})");
    EXPECT_EQ(store.client.checkoutURL(12, "Steve").error().message(),
              "Nickname is banned from the store");
}

TEST(StoreCheckout, OnlyAnHTTPSPageOrAnHTTPPageOnThisMachineIsAnswered) {
    const struct {
        std::string url;
        bool answered;
    } cases[] = {
        {"https://pay.tovrin.example/basket/7f3a", true},
        {"HTTPS://Pay.Tovrin.Example/basket", true},
        {"https://127.0.0.1:8443/pay", true},
        {"http://127.0.0.1:8080/store-platform/checkout/101", true},
        {"http://127.45.6.7/pay", true},
        {"http://127.1/pay", true}, // the parser writes it 127.0.0.1
        {"http://localhost:8080/pay", true},
        {"http://LOCALHOST/pay", true},
        {"http://[::1]:8080/pay", true},
        {"http://pay.tovrin.example/basket/7f3a", false},
        {"http://128.0.0.1/pay", false},
        {"http://10.0.0.1/pay", false},
        {"http://[::2]/pay", false},
        {"http://[::ffff:127.0.0.1]/pay", false},
        {"http://localhost.pay.example/pay", false},
        {"http://127.0.0.1.pay.example/pay", false},
        {"file:///etc/passwd", false},
        {"file://localhost/etc/passwd", false},
        {"ftp://pay.tovrin.example/basket", false},
        {"tovrinmc://play", false},
        {"javascript://pay.tovrin.example/%0Aalert(1)", false},
        {"data://text/html,hi", false},
        {"smb://127.0.0.1/share", false},
    };
    DemoStore store;
    for (const auto& c : cases) {
        // The address goes into the JSON without escaping, so a new row must not contain a quote
        // or a backslash.
        const std::string body = std::string(R"({"url":")") + c.url + "\"}";
        store.answer(checkoutPath, 200, body);
        const auto page = store.client.checkoutURL(12, "Steve");
        if (c.answered) {
            // Both sides pass through the same parser, so a host it rewrites, such as 127.1, still
            // compares equal.
            EXPECT_EQ(page, url(c.url)) << c.url;
        } else {
            // The description quotes the address as the server sent it, so it is compared with the
            // text of the row.
            EXPECT_EQ(page,
                      std::unexpected(APIError::decoding(
                          "The checkout URL is neither https nor http on this machine: " + c.url)))
                << c.url;
        }
    }
}

TEST(StoreCheckout, TheDemoCheckoutExplainsWhatItRefuses) {
    DemoStore store;
    // No fixed reply is set, so these refusals come from the demo's own checkout with its status
    // and text.
    EXPECT_EQ(store.client.checkoutURL(999, "Steve").error(),
              APIError::status(404, "The store sells no item 999"));
    // "<b>" has three characters and so meets the length rule; the angle brackets are what the
    // checkout refuses.
    EXPECT_EQ(store.client.checkoutURL(101, "<b>").error(),
              APIError::status(400, "\"<b>\" is not a player's nickname: use 3 to 16 letters, "
                                    "digits or spaces"));
}

TEST(StoreFailures, CancellingEndsEveryOperationWithCancelled) {
    DemoStore store;
    demo::Reply silent;
    // The delay keeps the call waiting long enough for the cancellation to reach a request in
    // progress.
    silent.delay = std::chrono::seconds{10};
    store.service.answer(itemsPath, silent);
    const testing::RequestWatch watch(store.service);
    std::stop_source stop;
    // Declared after the watch and the stop source it refers to. A jthread joins when it is
    // destroyed, and as the last one declared it is destroyed first, while both still exist.
    std::jthread canceller([&] {
        watch.waitFor(1); // the request is on the wire
        stop.request_stop();
    });
    // Blocks this thread until the other one asks for the stop, so without cancellation it would
    // wait out the ten seconds.
    EXPECT_EQ(store.client.categories(stop.get_token()).error(), APIError::cancelled());

    // A token that is stopped before the call starts must give the same error. Purchases and
    // checkout have no delayed reply here, so without the check they would simply be answered.
    std::stop_source already;
    already.request_stop();
    EXPECT_EQ(store.client.categories(already.get_token()).error(), APIError::cancelled());
    EXPECT_EQ(store.client.lastPurchases(already.get_token()).error(), APIError::cancelled());
    EXPECT_EQ(store.client.checkoutURL(101, "Steve", already.get_token()).error(),
              APIError::cancelled());
}

TEST(StoreFailures, TransportFailuresCarryTheirDescription) {
    DemoStore store;
    demo::Reply truncated;
    truncated.body = R"({"response":{"categories":[]}})";
    // The body is 30 bytes long, so the connection closes before the answer is complete. That has
    // to count as a transport failure, not as JSON that does not decode.
    truncated.closeAfterBytes = 10;
    store.service.answer(itemsPath, truncated);
    const auto cut = store.client.categories();
    ASSERT_FALSE(cut);
    EXPECT_TRUE(cut.error().is<APIError::Transport>()) << cut.error().message();

    // From here on nothing listens at the service's address, so each operation fails while
    // connecting.
    store.service.stop();
    // Brings the three operations, which return different types, to one form that holds just the
    // error.
    const std::function<std::optional<APIError>()> operations[] = {
        [&] { return store.client.categories().error(); },
        [&] { return store.client.lastPurchases().error(); },
        [&] { return store.client.checkoutURL(101, "Steve").error(); },
    };
    for (const auto& operation : operations) {
        const auto failure = operation();
        ASSERT_TRUE(failure && failure->is<APIError::Transport>());
        // Only the opening words are compared, so any detail that follows them may differ.
        EXPECT_TRUE(failure->message().starts_with("Could not connect to the server"))
            << failure->message();
    }

    // "::" is no base address, so no request URL can be built from it. The failure names the
    // operation and differs from the connection error above, although the service is stopped here
    // too.
    const StoreClient broken("::", "418207", "", store.session);
    EXPECT_EQ(broken.categories().error(), APIError::transport("Bad path shop.getItems"));
    EXPECT_EQ(broken.lastPurchases().error(),
              APIError::transport("Bad path shop.getLastPurchases"));
}

// libcurl hands back only answers with a real HTTP status; whatever else a peer sends, a status
// line of "000" included, fails the transfer.
TEST(StoreFailures, APeerThatDoesNotSpeakHTTPIsATransportFailure) {
    // The second answer has a correct Content-Length and valid JSON as its body, so its status
    // line alone must make it fail.
    for (const std::string answer :
         {"SSH-2.0-OpenSSH_9.2\r\n", "HTTP/1.1 000 None\r\nContent-Length: 2\r\n\r\n{}"}) {
        {
            // The peer stands in for the platform here and for the checkout in the next block.
            // Each block has its own peer and session, so no connection is carried over.
            testing::RawPeer peer(answer);
            const StoreClient client(peer.baseURL(), "418207", "", std::make_shared<HttpSession>());
            const auto categories = client.categories();
            ASSERT_FALSE(categories);
            EXPECT_TRUE(categories.error().is<APIError::Transport>())
                << categories.error().message();
        }
        {
            testing::RawPeer peer(answer);
            // The platform address only fills its place: the checkout call goes to the third
            // argument, which is the peer.
            const StoreClient client("https://store.tovrin.example", "418207", peer.baseURL(),
                                     std::make_shared<HttpSession>());
            const auto page = client.checkoutURL(101, "Steve");
            ASSERT_FALSE(page);
            EXPECT_TRUE(page.error().is<APIError::Transport>()) << page.error().message();
        }
    }
}

TEST(StoreClient, ProductionIsMadeOnceFromTheBuildSettings) {
    const StoreClient& production = StoreClient::production();
    // Equal addresses show that both calls return the same object and not two equal ones.
    EXPECT_EQ(&production, &StoreClient::production());
    EXPECT_EQ(production.shop(), build_settings::shopIdentifier);
    EXPECT_EQ(production.checkout(), build_settings::checkoutURL);
    // Only the end of the address is fixed here; the host is left to the build settings.
    EXPECT_TRUE(production.checkout().ends_with("/api/store/checkout"));
}

} // namespace
} // namespace tovrin
