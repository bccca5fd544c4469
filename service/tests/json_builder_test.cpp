#include "tovrin/demo/json_builder.hpp"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>

namespace tovrin::demo {
namespace {

TEST(QuoteJSON, EscapesWhatJSONRequires) {
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {"plain", R"("plain")"},
        {"", R"("")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(C:\dir)", R"("C:\\dir")"},
        {"line\nnext\r\ttab\b\f", R"("line\nnext\r\ttab\b\f")"},
        {std::string("nul\0end", 7), R"("nul\u0000end")"},
        {"\x01\x1f", R"("\u0001\u001f")"},
        {"\x7f", "\"\x7f\""},
        {"Größe 🏆", "\"Größe 🏆\""},
        {"</script>", R"("</script>")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quoteJSON(c.text), c.expected) << c.text;
    }
}

TEST(JsonBuilder, PlacesCommasAcrossNesting) {
    JsonBuilder json;
    json.beginObject()
        .field("name", "Kestrel \"K\"")
        .field("rank", 3)
        .field("verified", true)
        .field("club", nullptr)
        .key("matches")
        .beginArray()
        .beginObject()
        .field("id", std::uint64_t{18446744073709551615u})
        .endObject()
        .beginObject()
        .endObject()
        .value(std::int64_t{-9223372036854775807 - 1})
        .beginArray()
        .endArray()
        .endArray()
        .field("last", std::string("x"))
        .endObject();
    EXPECT_EQ(json.str(), R"({"name":"Kestrel \"K\"","rank":3,"verified":true,"club":null,)"
                          R"("matches":[{"id":18446744073709551615},{},)"
                          R"(-9223372036854775808,[]],"last":"x"})");
}

TEST(JsonBuilder, WritesNumbersInTheirShortestForm) {
    JsonBuilder json;
    json.beginArray().value(61.5).value(20.0).value(-0.25).value(0.1 + 0.2).value(1e21).endArray();
    EXPECT_EQ(json.str(), "[61.5,20,-0.25,0.30000000000000004,1e+21]");
    for (const double notFinite :
         {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        JsonBuilder bad;
        bad.beginArray();
        EXPECT_THROW(bad.value(notFinite), std::logic_error);
    }
}

TEST(JsonBuilder, TopLevelScalarIsADocument) {
    JsonBuilder json;
    json.value("alone");
    EXPECT_EQ(json.str(), R"("alone")");
}

TEST(JsonBuilder, RejectsMisuse) {
    const struct {
        const char* what;
        std::function<void(JsonBuilder&)> misuse;
    } cases[] = {
        {"key in an array", [](JsonBuilder& j) { j.beginArray().key("k"); }},
        {"value where a key belongs", [](JsonBuilder& j) { j.beginObject().value(1); }},
        {"two keys in a row", [](JsonBuilder& j) { j.beginObject().key("a").key("b"); }},
        {"object closed after a bare key",
         [](JsonBuilder& j) { j.beginObject().key("a").endObject(); }},
        {"array closed as object", [](JsonBuilder& j) { j.beginArray().endObject(); }},
        {"close with nothing open", [](JsonBuilder& j) { j.endArray(); }},
        {"second top-level value", [](JsonBuilder& j) { j.beginObject().endObject().value(1); }},
        {"unfinished document", [](JsonBuilder& j) { j.beginObject().str(); }},
        {"empty document", [](JsonBuilder& j) { j.str(); }},
    };
    for (const auto& c : cases) {
        JsonBuilder json;
        EXPECT_THROW(c.misuse(json), std::logic_error) << c.what;
    }
}

} // namespace
} // namespace tovrin::demo
