/*
 * Checks how an endpoint description becomes an HTTP request, with nothing sent over a network. A
 * path, a method, query items and an optional body go into an Endpoint; request() joins them to a
 * base URL and gives either a full request or an APIError. Caller text such as a player's name is
 * escaped before it enters a path and request() leaves those escapes alone, so both steps must
 * agree on what an escape is. The other tests cover method texts, error messages and picture URLs.
 */
#include "tovrin/api.hpp"
#include "tovrin/endpoint.hpp"
#include "tovrin/url_encoding.hpp"

#include <gtest/gtest.h>

namespace tovrin {
namespace {

constexpr std::string_view base = "https://api.tovrin.example/api/v1/";

TEST(Method, ConvertsToAndFromItsText) {
    for (const auto& [method, text] :
         {std::pair{Method::get, "GET"}, std::pair{Method::post, "POST"},
          std::pair{Method::put, "PUT"}, std::pair{Method::delete_, "DELETE"}}) {
        EXPECT_EQ(methodText(method), text);
        EXPECT_EQ(methodFromText(text), method);
    }
    // Parsing is exact: another case, a trailing space or an empty text gives no value instead of
    // a near match.
    for (const char* text : {"get", "Get", "PATCH", "HEAD", "", "GET "}) {
        EXPECT_FALSE(methodFromText(text)) << '"' << text << '"';
    }
}

TEST(PathSegment, KeepsOneSegmentWhateverTheCallerTyped) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Steve", "Steve"},
        {"a b", "a%20b"},
        {"a/b", "a%2Fb"},
        {"100%", "100%25"},
        {"%41", "%2541"},
        {"what?#x", "what%3F%23x"},
        {"-._~!$&'()*+,;=:@", "-._~!$&'()*+,;=:@"},
        {"Żółw", "%C5%BB%C3%B3%C5%82w"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"...", "..."},
        {"", ""},
    };
    // The percent sign is encoded too, so a typed %41 becomes %2541 and does not turn into the
    // letter A. Dots are escaped when one or two of them are the whole segment; three dots stay as
    // they are.
    for (const auto& [text, encoded] : cases) {
        EXPECT_EQ(encodePathSegment(text), encoded) << text;
    }
}

TEST(EndpointRequest, JoinsThePathToTheBaseWithOneSlash) {
    // Both bases must give the same URL: the slash between base and path is added when absent and
    // not doubled when present.
    for (const std::string_view baseURL :
         {"https://api.tovrin.example/api/v1/", "https://api.tovrin.example/api/v1"}) {
        const auto request = API::networkStatus().request(baseURL);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->url, "https://api.tovrin.example/api/v1/network/status");
    }
    const Endpoint<NetworkStatus> directory("players/", Method::get);
    EXPECT_EQ(directory.request(base)->url, "https://api.tovrin.example/api/v1/players/");
}

TEST(EndpointRequest, EncodesPathCharactersButKeepsEarlierEscapes) {
    // The escapes made by encodePathSegment pass through unchanged, so %20 does not become %2520.
    // In "z%zz" no two hex digits follow the percent sign, so it counts as plain text and becomes
    // %25.
    const Endpoint<NetworkStatus> endpoint("players/" + encodePathSegment("a b/c") + "/x y|z%zz",
                                           Method::get);
    EXPECT_EQ(endpoint.request(base)->url,
              "https://api.tovrin.example/api/v1/players/a%20b%2Fc/x%20y%7Cz%25zz");
}

TEST(EndpointRequest, AppendsQueryItemsInOrder) {
    // The characters &, =, + and # are escaped inside a value; left bare, "a b&c=d+e#f" would
    // split into further items or end the query.
    const Endpoint<NetworkStatus> endpoint(
        "players/Steve/matches", Method::get,
        {{"limit", "20"}, {"mode", "no_debuff"}, {"q", "a b&c=d+e#f"}, {"before", "1"}});
    EXPECT_EQ(endpoint.request(base)->url,
              "https://api.tovrin.example/api/v1/players/Steve/matches?limit=20&mode=no_debuff&"
              "q=a%20b%26c%3Dd%2Be%23f&before=1");
}

TEST(EndpointRequest, SetsMethodHeadersBodyAndTimeout) {
    const auto get = API::networkStatus().request(base);
    ASSERT_TRUE(get);
    EXPECT_EQ(get->method, "GET");
    EXPECT_EQ(get->header("accept"), "application/json");
    EXPECT_FALSE(get->header("Content-Type"));
    EXPECT_FALSE(get->body);
    EXPECT_EQ(get->timeout, std::chrono::seconds{60});

    // Content-Type follows the body and not the method: this POST without a body has none, while
    // the GET with a body below has one.
    const Endpoint<NetworkStatus> bodiless("auth/logout", Method::post);
    EXPECT_FALSE(bodiless.request(base)->header("Content-Type"));

    const Endpoint<NetworkStatus> getWithBody("x", Method::get, {}, R"({"a":"b"})");
    const auto request = getWithBody.request(base);
    EXPECT_EQ(request->body, R"({"a":"b"})");
    EXPECT_EQ(request->header("Content-Type"), "application/json");
}

TEST(EndpointRequest, JSONBodiesAreFlatStringObjects) {
    const auto endpoint = Endpoint<NetworkStatus>::withJSON(
        "auth/app/token", Method::post, {{"ticket", "t\"1"}, {"verifier", "v"}});
    EXPECT_EQ(endpoint.method, Method::post);
    EXPECT_TRUE(endpoint.query.empty());
    EXPECT_EQ(endpoint.body, R"({"ticket":"t\"1","verifier":"v"})");

    // A text that JSON cannot hold is named, and the request is never built.
    const auto unencodable = Endpoint<NetworkStatus>::withJSON(
        "auth/app/token", Method::post, {{"ticket", "t\xff"}, {"verifier", "v"}});
    // A set body holds either the text or the reason it could not be made, so a failed encoding is
    // still a set body. The byte FF cannot occur in UTF-8.
    ASSERT_TRUE(unencodable.body);
    EXPECT_EQ(*unencodable.body, std::unexpected("The ticket is not UTF-8 text; nothing was sent"));
    EXPECT_EQ(unencodable.request(base).error(),
              APIError::transport("The ticket is not UTF-8 text; nothing was sent"));
}

TEST(EndpointRequest, ABaseThatIsNoURLFailsWithBadPath) {
    const auto request = API::networkStatus().request("not a url");
    ASSERT_FALSE(request);
    // The error names the endpoint's path and not the base that could not be parsed.
    EXPECT_EQ(request.error(), APIError::transport("Bad path network/status"));
}

TEST(APIError, MessagesAndNotFound) {
    EXPECT_EQ(APIError::transport("Could not connect").message(), "Could not connect");
    EXPECT_EQ(APIError::status(503).message(), "HTTP 503");
    EXPECT_EQ(APIError::status(404, "No such player").message(), "No such player");
    EXPECT_EQ(APIError::decoding("x: missing").message(), "Unexpected response from the server");
    EXPECT_EQ(APIError::cancelled().message(), "Cancelled");
    EXPECT_TRUE(APIError::status(404).isNotFound());
    EXPECT_FALSE(APIError::status(410).isNotFound());
    EXPECT_FALSE(APIError::transport("404").isNotFound());
    // Equality covers the message and the kind, not the status code alone.
    EXPECT_NE(APIError::status(404), APIError::status(404, "x"));
    EXPECT_NE(APIError::transport("x"), APIError::decoding("x"));
}

} // namespace
} // namespace tovrin

namespace tovrin {
namespace {

TEST(SkinURL, NamesThePictureOfOnePlayer) {
    const std::tuple<std::string_view, API::SkinPart, std::int64_t, std::string_view> cases[] = {
        {"Steve", API::SkinPart::head, 64, "players/Steve/skin/head?size=64"},
        {"Steve", API::SkinPart::body, 128, "players/Steve/skin/body?size=128"},
        {"Steve", API::SkinPart::texture, 64, "players/Steve/skin"},
        {"a b/c", API::SkinPart::head, 64, "players/a%20b%2Fc/skin/head?size=64"},
    };
    // The texture has no size item in its URL, so the 64 passed for it leaves no trace; head and
    // body carry theirs.
    for (const auto& [name, part, size, path] : cases) {
        const auto url = API::skinURL(name, part, size, base);
        ASSERT_TRUE(url) << name;
        EXPECT_EQ(url->text(), std::string(base) + std::string(path));
    }
    EXPECT_FALSE(API::skinURL("Steve", API::SkinPart::head, 64, "not a url"));
}

} // namespace
} // namespace tovrin

namespace tovrin {
namespace {

TEST(PlayerEndpoint, TheNameIsOnePathSegment) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Steve", "players/Steve"},
        {"Iron Golem", "players/Iron%20Golem"},
        {"a/b", "players/a%2Fb"},
        {"..", "players/%2E%2E"},
    };
    for (const auto& [name, path] : cases) {
        const auto endpoint = API::player(name);
        EXPECT_EQ(endpoint.path, path);
        EXPECT_EQ(endpoint.method, Method::get);
        EXPECT_TRUE(endpoint.query.empty());
        EXPECT_FALSE(endpoint.body);
    }
}

} // namespace
} // namespace tovrin
