#include "query_parameters.hpp"

#include <gtest/gtest.h>

namespace tovrin::demo {
namespace {

TEST(QueryValue, FindsTheFirstItemAndDecodesIt) {
    const struct {
        std::string_view query;
        std::string_view name;
        std::optional<std::string> value;
    } cases[] = {
        {"q=Pixel+Knight&limit=5", "q", "Pixel Knight"},
        {"q=Pixel%20Knight", "q", "Pixel Knight"},
        {"limit=5&limit=9", "limit", "5"},
        {"mode=sumo&queue=", "queue", ""},
        {"flag", "flag", ""},
        {"a%62c=1", "abc", "1"},
        {"q=%2F", "q", "/"},
        {"", "q", std::nullopt},
        {"qq=1&Q=2", "q", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(queryValue(c.query, c.name), c.value) << c.query;
    }
}

TEST(LimitOf, IsAPositiveWholeNumberCutDownToTheMost) {
    const struct {
        std::string_view query;
        std::optional<std::size_t> limit;
    } cases[] = {
        {"", 20},
        {"limit=5", 5},
        {"limit=100", 100},
        {"limit=101", 100},
        {"limit=99999999999999999999999", 100},
        {"limit=0", std::nullopt},
        {"limit=-1", std::nullopt},
        {"limit=1.5", std::nullopt},
        {"limit=ten", std::nullopt},
        {"limit=", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto result = limitOf(c.query, 20, 100);
        if (c.limit) {
            ASSERT_TRUE(std::holds_alternative<std::size_t>(result)) << c.query;
            EXPECT_EQ(std::get<std::size_t>(result), *c.limit) << c.query;
        } else {
            ASSERT_TRUE(std::holds_alternative<Reply>(result)) << c.query;
            EXPECT_EQ(std::get<Reply>(result).status, 400) << c.query;
        }
    }
}

} // namespace
} // namespace tovrin::demo
