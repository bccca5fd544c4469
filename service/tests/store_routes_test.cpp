#include "tovrin/demo/demo_service.hpp"
#include "tovrin/demo/store_data.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <set>
#include <string>

namespace tovrin::demo {
namespace {

// 2026-12-31T20:15:30Z
constexpr std::int64_t eveningNow = 1798748130;

std::unique_ptr<httplib::Client> clientFor(const DemoService& service) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", service.port());
    client->set_read_timeout(60, 0); // a guard against a hang only
    return client;
}

std::string errorEnvelope(std::string_view message) {
    return R"({"response":null,"error":{"message":")" + std::string(message) + R"("}})";
}

TEST(DemoStorePlatform, AnswersEveryCallWithAnEnvelope) {
    DemoService service({.fixedNow = eveningNow});
    EXPECT_EQ(service.storeBaseURL(), service.origin() + "/store-platform/");
    const struct {
        std::string call;
        std::string body;
    } cases[] = {
        {"shop.getItems?v=3&shop=418207", storeCatalogueJSON()},
        {"shop.getLastPurchases?v=3&shops=418207", storeLastPurchasesJSON(eveningNow)},
        {"shop.getLastPurchases?shops=418207,418207&v=3", storeLastPurchasesJSON(eveningNow)},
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
        ASSERT_TRUE(result) << c.call;
        EXPECT_EQ(result->status, 200) << c.call;
        EXPECT_EQ(result->body, c.body) << c.call;
    }
}

TEST(DemoStorePlatform, TheCatalogueShowsEveryShapeTheClientReads) {
    const std::string catalogue = storeCatalogueJSON();
    for (const char* shape : {R"("items":[])", R"("description":null)", R"("image":"")",
                              R"("cost":5,)", R"("cost":4.99,)"}) {
        EXPECT_NE(catalogue.find(shape), std::string::npos) << shape;
    }
    std::set<std::int64_t> ids;
    for (const auto& category : storeCategories()) {
        for (const auto& item : category.items) {
            EXPECT_TRUE(ids.insert(item.id).second) << item.id;
            EXPECT_EQ(findStoreItem(item.id), &item);
        }
    }
    EXPECT_EQ(findStoreItem(999), nullptr);
    EXPECT_NE(storeLastPurchasesJSON(eveningNow).find(R"("image":null)"), std::string::npos);
}

TEST(DemoCheckout, ValidatesTheOrderAndNamesTheProblem) {
    DemoService service;
    EXPECT_EQ(service.checkoutURL(), service.origin() + "/api/store/checkout");
    const std::string page = service.origin() + "/store-platform/checkout/";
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

TEST(DemoCheckout, ThePaymentPageNamesTheBasket) {
    DemoService service;
    auto client = clientFor(service);
    const auto page = client->Get("/store-platform/checkout/101/Frostbyte%2042");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(page->body.find("<p>VIP for Frostbyte 42: 4.99 EUR</p>"), std::string::npos)
        << page->body;
    for (const char* missing :
         {"/store-platform/checkout/999/Steve", "/store-platform/checkout/101/%3Cb%3E",
          "/store-platform/checkout/1x/Steve"}) {
        const auto result = client->Get(missing);
        ASSERT_TRUE(result) << missing;
        EXPECT_EQ(result->status, 404) << missing;
    }
}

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
