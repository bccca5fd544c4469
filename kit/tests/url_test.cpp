/*
 * Checks with tables of cases which texts URL::parse and percentDecoded accept and what they make
 * of them. An accepted URL must keep its text unchanged, and equality and hashing must follow that
 * text.
 */
#include "tovrin/url.hpp"
#include "tovrin/url_encoding.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unordered_set>

namespace tovrin {
namespace {

TEST(URLParse, AcceptsAbsoluteURLsAndKeepsTheirText) {
    const struct {
        std::string text;
        bool parses;
    } cases[] = {
        {"https://cdn.tovrin.example/store/vip.png", true},
        {"HTTPS://CDN.tovrin.example/V.png?size=64#top", true},
        {"https://a.example", true},
        {"http://[::1]:8080/x", true},
        {"https://cdn.tovrin.example/ä.png", true},
        {"steam://run/123", true},
        {"", false},
        {"not a url", false},
        {"vip.png", false},
        {"/store/vip.png", false},
        {"//cdn.tovrin.example/vip.png", false},
        {"https://", false},
        {"https://cdn.tovrin.example:99999/vip.png", false},
        {"https://cdn tovrin.example/vip.png", false},
        {"data:image/png;base64,iVBORw0KGgo=", false},
        {std::string("https://a.example/\0x", 19), false},
    };
    // Port 99999 is refused as it exceeds 65535, and steam shows that the scheme need not be a web
    // one. The last case passes its length, 19, so that the NUL after 18 ordinary characters is
    // part of the text; a plain literal would end before it.
    for (const auto& c : cases) {
        const auto url = URL::parse(c.text);
        EXPECT_EQ(url.has_value(), c.parses) << c.text;
        if (url) {
            EXPECT_EQ(url->text(), c.text);
        }
    }
}

TEST(URLParse, EqualityAndHashingFollowTheText) {
    const auto a = *URL::parse("https://a.example/x");
    const auto b = *URL::parse("https://a.example/x");
    const auto c = *URL::parse("https://A.example/x");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces. The size is 2 because a and b collapse into one element.
    EXPECT_EQ((std::unordered_set<URL>{a, b, c}.size()), 2u);
}

} // namespace
} // namespace tovrin

TEST(PercentDecoding, DecodesEveryEscapeAndRefusesAMalformedOne) {
    // The expected "\x9C" and "ber/" are separate literals because b and e are hex digits and
    // would join the escape. An empty text decodes to an empty string, which differs from the
    // nullopt of a refusal.
    const struct {
        std::string_view text;
        std::optional<std::string> decoded;
    } cases[] = {
        {"Steve", "Steve"},
        {"No/Body%20here", "No/Body here"},
        {"%C3%9Cber%2f", "\xC3\x9C"
                         "ber/"},
        {"100%25", "100%"},
        {"", ""},
        {"%", std::nullopt},
        {"%4", std::nullopt},
        {"%G1", std::nullopt},
        {"a%2", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tovrin::percentDecoded(c.text), c.decoded) << c.text;
    }
}
