#include "support/kit_fixtures.hpp"
#include "tovrin/ui/font_library.hpp"
#include "tovrin/ui/layout.hpp"
#include "tovrin/ui/palette.hpp"
#include "tovrin/ui/png_svg_renderer.hpp"
#include "tovrin/ui/terminal_renderer.hpp"

#include <cairo.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <memory>
#include <span>

namespace tovrin::ui {
namespace {

using testing::DecodedPNG;
using testing::fonts;

std::uint32_t packed(const RGBA& c) {
    const auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
    return byte(c.red) << 16 | byte(c.green) << 8 | byte(c.blue);
}

TEST(PNGRenderer, DrawsTheBackgroundShapesAndTextWhereTheyWereLaidOut) {
    const View dot = Shape::circle().fill(Palette::win).frame(40, 40);
    const View name =
        Text::verbatim("Tovrin").font(Font::tovrinTitle).foregroundColor(Palette::text);
    const View widget =
        VStack({.alignment = HorizontalAlignment::leading}, {dot, name})
            .frame(
                {.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading})
            .containerBackground(Palette::background);
    for (const InterfaceStyle style : {InterfaceStyle::light, InterfaceStyle::dark}) {
        Environment environment;
        environment.interfaceStyle = style;
        const LayoutResult laidOut =
            layoutWidget(widget, WidgetFamily::systemSmall, environment, fonts());
        const auto png = renderPNG(laidOut, DisplayScale::x2, fonts());
        ASSERT_TRUE(png) << png.error();
        const DecodedPNG image(*png);
        ASSERT_TRUE(image.valid());
        ASSERT_EQ(image.width(), 316);
        ASSERT_EQ(image.height(), 316);

        const std::uint32_t background = packed(Palette::background.resolve(style));
        EXPECT_EQ(image.rgb(0, 0), background);
        EXPECT_EQ(image.rgb(315, 315), background);
        const Rect circle = *laidOut.frameOf(dot);
        EXPECT_EQ(circle, (Rect{16, 16, 40, 40}));
        EXPECT_EQ(image.rgb(static_cast<int>(circle.center().x * 2),
                            static_cast<int>(circle.center().y * 2)),
                  packed(Palette::win.resolve(style)));

        // Ink inside the text's frame, in the text's colour, and none below it.
        const Rect text = *laidOut.frameOf(name);
        const std::uint32_t ink = packed(Palette::text.resolve(style));
        int inked = 0;
        int strays = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool inside = x >= text.x * 2 && x < text.maxX() * 2 && y >= text.y * 2 &&
                                    y < text.maxY() * 2;
                if (inside && image.rgb(x, y) == ink) {
                    ++inked;
                }
                if (y > text.maxY() * 2 + 1 && image.rgb(x, y) != background) {
                    ++strays;
                }
            }
        }
        EXPECT_GT(inked, 200);
        EXPECT_EQ(strays, 0);
    }
}

TEST(PNGRenderer, ScalesImagesWithoutInterpolationAndClipsThemToTheirShape) {
    // A 2 × 2 checker of red and blue, stretched to 40 points at 3 pixels a point.
    auto checker = std::make_shared<ImageBuffer>(
        ImageBuffer{2, 2, {255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255}});
    const View head = View(Image::pixels(checker).resizable().interpolation(Interpolation::none))
                          .frame(40, 40)
                          .clipShape(Shape::roundedRectangle(10));
    const LayoutResult laidOut =
        layout(head.frame(40, 40).background(Shape::rectangle().fill(Color::rgb8(0, 255, 0))),
               {40, 40}, {}, fonts());
    const auto png = renderPNG(laidOut, DisplayScale::x3, fonts());
    ASSERT_TRUE(png) << png.error();
    const DecodedPNG image(*png);
    ASSERT_TRUE(image.valid());
    // Each source pixel is a sharp 60-pixel block: the last column of one and the first of the
    // next are pure.
    EXPECT_EQ(image.rgb(59, 30), 0xFF0000u);
    EXPECT_EQ(image.rgb(60, 30), 0x0000FFu);
    EXPECT_EQ(image.rgb(59, 90), 0x0000FFu);
    EXPECT_EQ(image.rgb(60, 90), 0xFF0000u);
    // Outside the rounded corner the background shows.
    EXPECT_EQ(image.rgb(0, 0), 0x00FF00u);
    EXPECT_EQ(image.rgb(119, 119), 0x00FF00u);
}

TEST(SVGRenderer, WritesADocumentThatParses) {
    const View card = VStack({Text::verbatim("1287").font(Font::tovrinStat),
                              Shape::roundedRectangle(14).strokeBorder(Palette::line)})
                          .padding(12)
                          .background(Palette::surface, Shape::roundedRectangle(14));
    const LayoutResult laidOut = layout(card, {200, 120}, {}, fonts());
    const auto svg = renderSVG(laidOut, DisplayScale::x2, fonts());
    ASSERT_TRUE(svg) << svg.error();
    const auto document = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>(
        xmlReadMemory(svg->data(), static_cast<int>(svg->size()), "render.svg", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        &xmlFreeDoc);
    ASSERT_NE(document, nullptr);
    const xmlNode* root = xmlDocGetRootElement(document.get());
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(root->name), "svg");
    const auto width = std::unique_ptr<xmlChar, decltype(xmlFree)>(
        xmlGetProp(root, reinterpret_cast<const xmlChar*>("width")), xmlFree);
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(std::atof(reinterpret_cast<const char*>(width.get())), 400);
}

TEST(TerminalRenderer, WritesTextsInPlaceWithOrWithoutColour) {
    const View widget =
        VStack({.alignment = HorizontalAlignment::leading},
               {Text::verbatim("TOVRIN").foregroundColor(Palette::accent), Spacer(),
                Text::verbatim("1287")})
            .frame({.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::leading})
            .containerBackground(Palette::background);
    const LayoutResult laidOut =
        layoutWidget(widget, WidgetFamily::systemSmall, Environment{}, fonts());

    const std::string plain = renderTerminal(laidOut, {false, 4});
    EXPECT_EQ(plain.find('\x1b'), std::string::npos);
    const auto rows = std::count(plain.begin(), plain.end(), '\n');
    EXPECT_EQ(rows, 20); // 158 points in cells 8 points high
    const auto tovrin = plain.find("TOVRIN");
    const auto count = plain.find("1287");
    ASSERT_NE(tovrin, std::string::npos);
    ASSERT_NE(count, std::string::npos);
    EXPECT_LT(tovrin, count);
    // Both start at the content margin, 16 points in: column 4.
    EXPECT_EQ(plain.rfind('\n', tovrin) + 5, tovrin);
    EXPECT_EQ(plain.rfind('\n', count) + 5, count);

    const std::string colour = renderTerminal(laidOut, {true, 4});
    const RGBA background = Palette::background.resolve(InterfaceStyle::dark);
    EXPECT_NE(colour.find("\x1b[48;2;" + std::to_string(std::lround(background.red * 255)) + ";" +
                          std::to_string(std::lround(background.green * 255)) + ";" +
                          std::to_string(std::lround(background.blue * 255)) + "m"),
              std::string::npos);
    EXPECT_NE(colour.find("\x1b[38;2;168;240;56mT"), std::string::npos);
}

TEST(TerminalRenderer, HonoursNoColor) {
    const char* saved = std::getenv("NO_COLOR");
    const std::string previous = saved != nullptr ? saved : "";
    setenv("NO_COLOR", "1", 1);
    EXPECT_FALSE(TerminalOptions::fromEnvironment().color);
    setenv("NO_COLOR", "", 1);
    EXPECT_TRUE(TerminalOptions::fromEnvironment().color);
    unsetenv("NO_COLOR");
    EXPECT_TRUE(TerminalOptions::fromEnvironment().color);
    if (saved != nullptr) {
        setenv("NO_COLOR", previous.c_str(), 1);
    }
}

} // namespace
} // namespace tovrin::ui
