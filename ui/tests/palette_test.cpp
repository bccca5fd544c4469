#include "tovrin/ui/palette.hpp"
#include "tovrin/ui/rank_tint.hpp"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string_view>

namespace tovrin::ui {
namespace {

void expectChannels(const RGBA& actual, const RGBA& expected, std::string_view what) {
    EXPECT_NEAR(actual.red, expected.red, 1e-9) << what;
    EXPECT_NEAR(actual.green, expected.green, 1e-9) << what;
    EXPECT_NEAR(actual.blue, expected.blue, 1e-9) << what;
    EXPECT_NEAR(actual.alpha, expected.alpha, 1e-9) << what;
}

struct PaletteRow {
    std::string_view name;
    Color color;
    std::uint32_t light;
    double lightAlpha;
    std::uint32_t dark;
    double darkAlpha;
};

TEST(Palette, EveryMemberResolvesForEachStyleAndUnspecifiedAsDark) {
    const PaletteRow rows[] = {
        {"background", Palette::background, 0xF6F8F4, 1, 0x090C09, 1},
        {"sunken", Palette::sunken, 0xEEF2EA, 1, 0x060806, 1},
        {"surface", Palette::surface, 0xFFFFFF, 1, 0x101510, 1},
        {"surfaceRaised", Palette::surfaceRaised, 0xFFFFFF, 1, 0x151B14, 1},
        {"surfaceHover", Palette::surfaceHover, 0xF2F5EF, 1, 0x1A211A, 1},
        {"surfaceActive", Palette::surfaceActive, 0xE9EEE4, 1, 0x202820, 1},
        {"line", Palette::line, 0x0C120B, 0.09, 0xFFFFFF, 0.07},
        {"lineStrong", Palette::lineStrong, 0x0C120B, 0.16, 0xFFFFFF, 0.13},
        {"text", Palette::text, 0x0C120B, 1, 0xECF1EA, 1},
        {"text2", Palette::text2, 0x4A544A, 1, 0xAAB6A9, 1},
        {"text3", Palette::text3, 0x5E6A5D, 1, 0x8A968A, 1},
        {"accent", Palette::accent, 0xA8F038, 1, 0xA8F038, 1},
        {"accentInk", Palette::accentInk, 0x0A1206, 1, 0x0A1206, 1},
        {"accentText", Palette::accentText, 0x47700D, 1, 0xA8F038, 1},
        {"accentSoft", Palette::accentSoft, 0x4F7A10, 0.1, 0xA8F038, 0.12},
        {"win", Palette::win, 0x12703F, 1, 0x5FD98B, 1},
        {"loss", Palette::loss, 0xB62E2E, 1, 0xFF6B6B, 1},
        {"warn", Palette::warn, 0xA8710A, 1, 0xF5B942, 1},
        {"gold", Palette::gold, 0x8A6410, 1, 0xF2C14E, 1},
        {"silver", Palette::silver, 0x6D7780, 1, 0xC6D0D8, 1},
        {"bronze", Palette::bronze, 0x97632F, 1, 0xCF8F4F, 1},
        {"casual", Palette::casual, 0x0A6D8F, 1, 0x62D9FF, 1},
    };
    for (const PaletteRow& row : rows) {
        expectChannels(row.color.resolve(InterfaceStyle::light),
                       RGBA::packed(row.light, row.lightAlpha), row.name);
        expectChannels(row.color.resolve(InterfaceStyle::dark),
                       RGBA::packed(row.dark, row.darkAlpha), row.name);
        EXPECT_EQ(row.color.resolve(InterfaceStyle::unspecified),
                  row.color.resolve(InterfaceStyle::dark))
            << row.name;
    }
    // The fixed members are exactly their 8-bit channels.
    EXPECT_EQ(Palette::accent, Color::rgb8(168, 240, 56));
    EXPECT_EQ(Palette::accentInk, Color::rgb8(10, 18, 6));
}

TEST(AdaptiveColor, IgnoresBitsAboveTheLow24) {
    EXPECT_EQ(Color::adaptive({0xFF090C09}, {0x12F6F8F4}).resolve(InterfaceStyle::light),
              Palette::background.resolve(InterfaceStyle::light));
    EXPECT_EQ(Color::adaptive({0xFF090C09}, {0x12F6F8F4}).resolve(InterfaceStyle::dark),
              Palette::background.resolve(InterfaceStyle::dark));
}

TEST(RankTint, ReadsTheColourTextByItsRules) {
    const struct {
        std::string_view text;
        std::uint32_t value;
    } rows[] = {
        {"#55FF55", 0x55FF55},
        {"55ff55", 0x55FF55},
        {"##55ff55##", 0x55FF55},
        {"+55FF55", 0x55FF55},
        {"-0", 0x000000},
        {"#FF55FF55", 0x55FF55}, // the top byte is not alpha
        {"FFFFFFFF", 0xFFFFFF},  // the largest 32-bit value
        {"0FFFFFFFF", 0xFFFFFF}, // nine digits that still fit
        // Text that does not read is the grey #AAAAAA.
        {"", 0xAAAAAA},
        {"#", 0xAAAAAA},
        {"###", 0xAAAAAA},
        {"red", 0xAAAAAA},
        {"#12G456", 0xAAAAAA},
        {"#1FFFFFFFF", 0xAAAAAA}, // 33 bits
        {"-55FF55", 0xAAAAAA},    // a minus sign only before zero
        {"+", 0xAAAAAA},
        {"+-5", 0xAAAAAA},
        {"#55#FF55", 0xAAAAAA}, // a "#" inside stays and spoils it
        {" 55FF55", 0xAAAAAA},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(rankColorValue(row.text), row.value) << '"' << row.text << '"';
    }
}

TEST(RankTint, ClampsBrightnessForEachStyleKeepingHueAndSaturation) {
    const struct {
        std::string_view text;
        RGBA light;
        RGBA dark;
    } rows[] = {
        // Brightness 1 comes down to 0.62 on light backgrounds and stays on dark ones.
        {"#FF5555", {0.62, 0.62 / 3, 0.62 / 3}, RGBA::packed(0xFF5555)},
        // Brightness 0.13 stays on light backgrounds and is lifted to 0.72 on dark ones.
        {"#202020", RGBA::packed(0x202020), {0.72, 0.72, 0.72}},
        // Text that does not read is the grey, clamped like any colour.
        {"red", {0.62, 0.62, 0.62}, {0.72, 0.72, 0.72}},
        {"#1FFFFFFFF", {0.62, 0.62, 0.62}, {0.72, 0.72, 0.72}},
        // Black has no hue: it is lifted to a grey.
        {"-0", {0, 0, 0}, {0.72, 0.72, 0.72}},
    };
    for (const auto& row : rows) {
        const Color tint = rankTint(row.text);
        expectChannels(tint.resolve(InterfaceStyle::light), row.light, row.text);
        expectChannels(tint.resolve(InterfaceStyle::dark), row.dark, row.text);
        EXPECT_EQ(tint.resolve(InterfaceStyle::unspecified), tint.resolve(InterfaceStyle::dark));
    }
    // A player's rank is tinted by its colour text.
    const PlayerRank rank{7, "vip", "VIP", "#FF5555", 3};
    EXPECT_EQ(tint(rank), Color::rankDerived(0xFF5555));
    expectChannels(tint(rank).resolve(InterfaceStyle::light), {0.62, 0.62 / 3, 0.62 / 3}, "rank");

    // About #9E3535 in 8 bits, as a renderer shows it.
    const RGBA light = rankTint("#FF5555").resolve(InterfaceStyle::light);
    EXPECT_EQ(std::lround(light.red * 255), 0x9E);
    EXPECT_EQ(std::lround(light.green * 255), 0x35);
}

} // namespace
} // namespace tovrin::ui
