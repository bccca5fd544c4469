/*
 * Checks the demo shop from the outside and from within: the store platform's calls, the checkout
 * call and the payment page over HTTP, and the catalogue's data and the nickname rule by direct
 * calls. Expected bodies are written out in full and compared byte for byte, so a change to an
 * item, to the order of members or to a message must be made here too. Each HTTP test starts its
 * own service and reuses one client for its calls.
 */
#include "tovrin/demo/demo_service.hpp"
#include "tovrin/demo/store_data.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <set>
#include <string>
#include <string_view>

namespace tovrin::demo {
namespace {

// 2026-12-31T20:15:30Z
constexpr std::int64_t eveningNow = 1798748130;

// The catalogue of the demo shop: four categories, one of them empty, and items with and
// without a description or a picture, at whole and fractional costs.
constexpr std::string_view storeCatalogue =
    R"({"response":{"currency":"EUR","categories":[)"
    R"({"id":1,"name":"Ranks","items":[)"
    R"({"id":101,"name":"VIP","cost":4.99,)"
    R"("description":"A gold VIP tag in chat and on the tab list, and two more saved kits.",)"
    R"("image":"https://cdn.tovrin.example/store/ranks/vip.png","type":"package"},)"
    R"({"id":102,"name":"MVP","cost":9.99,)"
    R"("description":"Everything VIP has, a cyan MVP tag and private duel arenas.",)"
    R"("image":"https://cdn.tovrin.example/store/ranks/mvp.png","type":"package"},)"
    R"({"id":103,"name":"Legend","cost":19.99,"description":null,"image":"",)"
    R"("type":"package"}]},)"
    R"({"id":2,"name":"Cosmetics","items":[)"
    R"({"id":201,"name":"Lightning Kill Effect","cost":2.49,)"
    R"("description":"Strikes where your opponent fell with a bolt of lightning.",)"
    R"("image":"https://cdn.tovrin.example/store/cosmetics/lightning.png","type":"package"},)"
    R"({"id":202,"name":"Ender Cape","cost":3.99,"description":null,)"
    R"("image":"https://cdn.tovrin.example/store/cosmetics/ender-cape.png","type":"package"},)"
    R"({"id":203,"name":"Golden Arrow Trail","cost":1.5,)"
    R"("description":"Your arrows leave a trail of golden sparks.","image":"",)"
    R"("type":"package"}]},)"
    R"({"id":3,"name":"Seasonal","items":[]},)"
    R"({"id":4,"name":"Crate Keys","items":[)"
    R"({"id":401,"name":"Duel Crate Key","cost":0.99,)"
    R"("description":"Opens one duel crate at spawn.",)"
    R"("image":"https://cdn.tovrin.example/store/keys/duel-key.png","type":"package"},)"
    R"({"id":402,"name":"5 × Duel Crate Keys","cost":3.99,)"
    R"("description":"Opens five duel crates at spawn.",)"
    R"("image":"https://cdn.tovrin.example/store/keys/duel-key-5.png","type":"package"},)"
    R"({"id":403,"name":"Club Banner Slot","cost":5,)"
    R"("description":"One more banner for your club's hall.",)"
    R"("image":"https://cdn.tovrin.example/store/keys/banner-slot.png","type":"package"}]}]}})";

// The last purchases at eveningNow, newest first.
constexpr std::string_view lastPurchasesAtEvening =
    R"({"response":[)"
    R"({"buyer":"DiamondDuelist","item":)"
    R"({"id":102,"name":"MVP","image":"https://cdn.tovrin.example/store/ranks/mvp.png"},)"
    R"("purchasedAt":"2026-12-31T20:12:30.000Z"},)"
    R"({"buyer":"Frostbyte 42","item":)"
    R"({"id":401,"name":"Duel Crate Key",)"
    R"("image":"https://cdn.tovrin.example/store/keys/duel-key.png"},)"
    R"("purchasedAt":"2026-12-31T20:04:30.000Z"},)"
    R"({"buyer":"PvPotato","item":)"
    R"({"id":201,"name":"Lightning Kill Effect",)"
    R"("image":"https://cdn.tovrin.example/store/cosmetics/lightning.png"},)"
    R"("purchasedAt":"2026-12-31T19:49:30.000Z"},)"
    R"({"buyer":"MossyMara","item":)"
    R"({"id":103,"name":"Legend","image":null},"purchasedAt":"2026-12-31T19:17:30.000Z"},)"
    R"({"buyer":"xXNetherKingXx","item":)"
    R"({"id":402,"name":"5 × Duel Crate Keys",)"
    R"("image":"https://cdn.tovrin.example/store/keys/duel-key-5.png"},)"
    R"("purchasedAt":"2026-12-31T18:40:30.000Z"},)"
    R"({"buyer":"Kitsune Kaze","item":)"
    R"({"id":203,"name":"Golden Arrow Trail","image":null},)"
    R"("purchasedAt":"2026-12-31T17:53:30.000Z"},)"
    R"({"buyer":"DiamondDuelist","item":)"
    R"({"id":401,"name":"Duel Crate Key",)"
    R"("image":"https://cdn.tovrin.example/store/keys/duel-key.png"},)"
    R"("purchasedAt":"2026-12-31T16:45:30.000Z"},)"
    R"({"buyer":"LavaLlama","item":)"
    R"({"id":101,"name":"VIP","image":"https://cdn.tovrin.example/store/ranks/vip.png"},)"
    R"("purchasedAt":"2026-12-31T13:58:30.000Z"}]})";

// Takes the port from the running service, so the service must be constructed first and still be
// alive when the client makes a call.
std::unique_ptr<httplib::Client> clientFor(const DemoService& service) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", service.port());
    client->set_read_timeout(60, 0); // a guard against a hang only
    return client;
}

// The message is inserted as it stands, without JSON escaping, so it must hold no quotes or
// backslashes.
std::string errorEnvelope(std::string_view message) {
    return R"({"response":null,"error":{"message":")" + std::string(message) + R"("}})";
}

// The moment is fixed because the purchase times follow it: at 20:15:30 the newest purchase is
// dated 20:12:30, three minutes earlier. With the clock's time the expected text would not match.
TEST(DemoStorePlatform, AnswersEveryCallWithAnEnvelope) {
    DemoService service({.fixedNow = eveningNow});
    EXPECT_EQ(service.storeBaseURL(), service.origin() + "/store-platform/");
    // getItems takes one shop and reads its whole value as an identifier, so "418207,5" is named
    // in full as unknown. getLastPurchases takes a list: "418207,5" fails on the 5 alone, and a
    // shop given twice does not double the purchases. An empty shop counts as missing, and shop
    // does not stand in for shops.
    const struct {
        std::string call;
        std::string body;
    } cases[] = {
        {"shop.getItems?v=3&shop=418207", std::string(storeCatalogue)},
        {"shop.getLastPurchases?v=3&shops=418207", std::string(lastPurchasesAtEvening)},
        {"shop.getLastPurchases?shops=418207,418207&v=3", std::string(lastPurchasesAtEvening)},
        {"shop.getItems?shop=418207", errorEnvelope("Missing the API version; send v=3")},
        {"shop.getItems?v=2&shop=418207",
         errorEnvelope("API version 2 is not supported; send v=3")},
        {"shop.getItems?v=3", errorEnvelope("Missing parameter shop")},
        {"shop.getItems?v=3&shop=", errorEnvelope("Missing parameter shop")},
        {"shop.getItems?v=3&shop=5", errorEnvelope("Shop 5 does not exist")},
        {"shop.getItems?v=3&shop=418207,5", errorEnvelope("Shop 418207,5 does not exist")},
        {"shop.getLastPurchases?v=3&shop=418207", errorEnvelope("Missing parameter shops")},
        {"shop.getLastPurchases?v=3&shops=418207,5", errorEnvelope("Shop 5 does not exist")},
    };
    auto client = clientFor(service);
    for (const auto& c : cases) {
        const auto result = client->Get("/store-platform/" + c.call);
        // A failed connection gives an empty result, which must not be dereferenced below, so the
        // test ends here.
        ASSERT_TRUE(result) << c.call;
        // The status is 200 for refused calls too; a client learns of the failure from the
        // envelope's error member.
        EXPECT_EQ(result->status, 200) << c.call;
        EXPECT_EQ(result->body, c.body) << c.call;
    }
}

TEST(DemoStorePlatform, TheCatalogueShowsEveryShapeTheClientReads) {
    const std::string catalogue = storeCatalogueJSON();
    // The shapes are an empty category, a null description, an empty picture, a whole cost and a
    // fractional one. The comma after 5 belongs to the search: without it, a cost such as 5.99
    // would match as well.
    for (const char* shape : {R"("items":[])", R"("description":null)", R"("image":"")",
                              R"("cost":5,)", R"("cost":4.99,)"}) {
        EXPECT_NE(catalogue.find(shape), std::string::npos) << shape;
    }
    // One set spans all categories, because an item is looked up by its id alone, without its
    // category.
    std::set<std::int64_t> ids;
    for (const auto& category : storeCategories()) {
        for (const auto& item : category.items) {
            // The second member is false when the id was already in the set, so a duplicate fails
            // here and is printed.
            EXPECT_TRUE(ids.insert(item.id).second) << item.id;
            // Addresses are compared, not contents: the lookup must return the very element that
            // storeCategories gives, so both have to work on the same lasting storage rather than
            // on copies.
            EXPECT_EQ(findStoreItem(item.id), &item);
        }
    }
    // No category has an item 999; the lookup reports that with a null pointer, which callers have
    // to test for.
    EXPECT_EQ(findStoreItem(999), nullptr);
    // An item without a picture has an empty string in the catalogue but null in the list of
    // purchases, as Legend does, so a client meets both forms.
    EXPECT_NE(storeLastPurchasesJSON(eveningNow).find(R"("image":null)"), std::string::npos);
}

// Each refused order has a single fault, so its status shows which rule was broken: 415 for the
// content type, 400 for the shape or the nickname, 404 for an item the store does not sell.
TEST(DemoCheckout, ValidatesTheOrderAndNamesTheProblem) {
    DemoService service;
    EXPECT_EQ(service.checkoutURL(), service.origin() + "/api/store/checkout");
    // The payment page's address is this prefix, the item's id, a slash and the nickname as a path
    // segment, so the space in "Frostbyte 42" becomes %20.
    const std::string page = service.origin() + "/store-platform/checkout/";
    // The order of the members is free, and a charset after application/json is accepted. The id
    // has to be a JSON number: "101" in quotes is refused with the same message as a missing
    // nickname. Where a message quotes the nickname, its quotes arrive escaped as JSON.
    const struct {
        const char* contentType;
        std::string order;
        int status;
        std::string body;
    } cases[] = {
        {"application/json", R"({"itemId":101,"nickname":"Frostbyte 42"})", 200,
         R"({"url":")" + page + R"(101/Frostbyte%2042"})"},
        {"application/json; charset=utf-8", R"({"nickname":"Steve","itemId":403})", 200,
         R"({"url":")" + page + R"(403/Steve"})"},
        {"text/plain", R"({"itemId":101,"nickname":"Steve"})", 415,
         R"({"error":"Send the order as application/json"})"},
        {"application/json", "itemId=101&nickname=Steve", 400,
         R"({"error":"The order must be a JSON object with an integer itemId and a string nickname"})"},
        {"application/json", R"({"itemId":"101","nickname":"Steve"})", 400,
         R"({"error":"The order must be a JSON object with an integer itemId and a string nickname"})"},
        {"application/json", R"({"itemId":101})", 400,
         R"({"error":"The order must be a JSON object with an integer itemId and a string nickname"})"},
        {"application/json", R"({"itemId":101,"nickname":" Steve"})", 400,
         R"({"error":"\" Steve\" is not a player's nickname: use 3 to 16 letters, digits or spaces"})"},
        {"application/json", R"({"itemId":101,"nickname":"Al"})", 400,
         R"({"error":"\"Al\" is not a player's nickname: use 3 to 16 letters, digits or spaces"})"},
        {"application/json", R"({"itemId":999,"nickname":"Steve"})", 404,
         R"({"error":"The store sells no item 999"})"},
    };
    auto client = clientFor(service);
    for (const auto& c : cases) {
        const auto result = client->Post("/api/store/checkout", c.order, c.contentType);
        ASSERT_TRUE(result) << c.order;
        EXPECT_EQ(result->status, c.status) << c.order;
        EXPECT_EQ(result->body, c.body) << c.order;
    }
}

// Opens the kind of address that the checkout call returns. The page must show the nickname
// decoded, with its space, and the item's name and cost from the catalogue.
TEST(DemoCheckout, ThePaymentPageNamesTheBasket) {
    DemoService service;
    auto client = clientFor(service);
    const auto page = client->Get("/store-platform/checkout/101/Frostbyte%2042");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(page->body.find("<p>VIP for Frostbyte 42: 4.99 EUR</p>"), std::string::npos)
        << page->body;
    // One faulty part each: an item that does not exist, a nickname that decodes to <b>, and an id
    // with a letter after its digit. The second has the three characters a nickname needs, so it
    // is the angle brackets that rule it out. The last shows that an id must be a number to its
    // end, not merely begin with one.
    for (const char* missing :
         {"/store-platform/checkout/999/Steve", "/store-platform/checkout/101/%3Cb%3E",
          "/store-platform/checkout/1x/Steve"}) {
        const auto result = client->Get(missing);
        ASSERT_TRUE(result) << missing;
        EXPECT_EQ(result->status, 404) << missing;
    }
}

// The limits are tested on both sides: two characters fail and three pass, sixteen pass and
// seventeen fail. A space is accepted between other characters but not at either end. Letters
// means ASCII letters: the é in the table is two bytes of UTF-8, and the name is refused although
// its length would fit. Underscores and markup fail for their characters too.
TEST(PlayerNickname, TakesThreeToSixteenLettersDigitsOrInnerSpaces) {
    const struct {
        std::string_view text;
        bool valid;
    } cases[] = {
        {"Steve", true},   {"Frostbyte 42", true},     {"abc", true},
        {"Ab", false},     {"Sixteen chars ok", true}, {"Seventeen chars x", false},
        {" Steve", false}, {"Steve ", false},          {"Steve_1", false},
        {"", false},       {"St\xc3\xa9phane", false}, {"<b>x</b>", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isPlayerNickname(c.text), c.valid) << c.text;
    }
}

} // namespace
} // namespace tovrin::demo
