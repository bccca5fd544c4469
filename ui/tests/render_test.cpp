/*
 * Lays out small views with the shared fonts, passes the LayoutResult to the PNG, SVG or terminal
 * renderer, and compares the output with positions taken from that same layout. PNG bytes are
 * decoded with Cairo and probed by pixel, SVG is parsed with libxml2 or searched as text, and
 * terminal drawings are searched as text or split into character cells. Layout works in points, so
 * a test multiplies by the display scale to reach a pixel and divides by the cell size to reach a
 * character. A part's frame is found by handing its View back to frameOf, which is why the parts
 * are kept in named constants.
 */
#include "support/kit_fixtures.hpp"
#include "support/text_pattern.hpp"
#include "tovrin/ui/font_library.hpp"
#include "tovrin/ui/layout.hpp"
#include "tovrin/ui/palette.hpp"
#include "tovrin/ui/png_svg_renderer.hpp"
#include "tovrin/ui/terminal_renderer.hpp"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <map>
#include <memory>
#include <set>
#include <span>

namespace tovrin::ui {
namespace {

using testing::DecodedPNG;
using testing::fonts;

/// The small and medium home-screen widgets' canvases, as the widget host gives them.
constexpr WidgetMetrics smallWidget{{158, 158}, EdgeInsets::all(16)};
// At 4 points a column, 338 points make 84.5 columns, so a drawing takes 85 and the last one is
// half covered.
constexpr WidgetMetrics mediumWidget{{338, 158}, EdgeInsets::all(16)};

// Rounds instead of truncating, so a channel that came from 8 bits returns to the same number even
// when the product lands just under it. Alpha is dropped, so the result matches a decoded pixel
// only where the colour is opaque.
std::uint32_t packed(const RGBA& c) {
    const auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
    return byte(c.red) << 16 | byte(c.green) << 8 | byte(c.blue);
}

// Both styles go through the same view, so the colours have to come from the environment at layout
// time and not from when the view was built.
TEST(PNGRenderer, DrawsTheBackgroundShapesAndTextWhereTheyWereLaidOut) {
    const View dot = Shape::circle().fill(Palette::win).frame(40, 40);
    const View name =
        Text::verbatim("Tovrin").font(Font::tovrinTitle).foregroundColor(Palette::text);
    // The infinite maximums stretch the stack over the whole content area, and the top-leading
    // alignment then puts the dot exactly at the margin corner.
    const View widget =
        VStack({.alignment = HorizontalAlignment::leading}, {dot, name})
            .frame(
                {.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading})
            .containerBackground(Palette::background);
    for (const InterfaceStyle style : {InterfaceStyle::light, InterfaceStyle::dark}) {
        Environment environment;
        environment.interfaceStyle = style;
        const LayoutResult laidOut = layoutWidget(widget, smallWidget, environment, fonts());
        const auto png = renderPNG(laidOut, DisplayScale::x2, fonts());
        ASSERT_TRUE(png) << png.error();
        const DecodedPNG image(*png);
        ASSERT_TRUE(image.valid());
        // 158 points at 2 pixels a point are 316 pixels, so the last valid index is 315.
        ASSERT_EQ(image.width(), 316);
        ASSERT_EQ(image.height(), 316);

        const std::uint32_t background = packed(Palette::background.resolve(style));
        EXPECT_EQ(image.rgb(0, 0), background);
        EXPECT_EQ(image.rgb(315, 315), background);
        const Rect circle = *laidOut.frameOf(dot);
        // The margin of 16 gives the origin, and the centre at (36, 36) points is probed as pixel
        // (72, 72).
        EXPECT_EQ(circle, (Rect{16, 16, 40, 40}));
        EXPECT_EQ(image.rgb(static_cast<int>(circle.center().x * 2),
                            static_cast<int>(circle.center().y * 2)),
                  packed(Palette::win.resolve(style)));

        // Ink inside the text's frame, in the text's colour, and none below it.
        const Rect text = *laidOut.frameOf(name);
        const std::uint32_t ink = packed(Palette::text.resolve(style));
        int inked = 0;
        int strays = 0;
        // The frame's edges may be fractional, so they are scaled to pixels and compared as
        // doubles without rounding them first.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool inside = x >= text.x * 2 && x < text.maxX() * 2 && y >= text.y * 2 &&
                                    y < text.maxY() * 2;
                // Only pixels of the pure text colour count as ink. Antialiased edges are blends
                // of ink and background and are left out, so the threshold below needs solid
                // strokes, not just faint traces.
                if (inside && image.rgb(x, y) == ink) {
                    ++inked;
                }
                // The text is the lowest part of the widget, so from there down the whole width
                // must be background. The extra pixel leaves room for antialiasing along a
                // fractional lower edge.
                if (y > text.maxY() * 2 + 1 && image.rgb(x, y) != background) {
                    ++strays;
                }
            }
        }
        EXPECT_GT(inked, 200);
        EXPECT_EQ(strays, 0);
    }
}

// Sharp block edges need both the missing interpolation and the whole scale factor: 40 points at 3
// pixels are 120 pixels, which two source pixels divide into 60 each.
TEST(PNGRenderer, ScalesImagesWithoutInterpolationAndClipsThemToTheirShape) {
    // A 2 × 2 checker of red and blue, stretched to 40 points at 3 pixels a point.
    auto checker = std::make_shared<ImageBuffer>(
        ImageBuffer{2, 2, {255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255}});
    // The clip belongs to the picture alone. The green rectangle is added outside it as a
    // background, so it fills the corners that the clip cuts away.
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
    // Row 30 lies in the upper source row, red then blue, and row 90 in the lower one, blue then
    // red. Probing both catches a picture that is flipped or has its rows swapped.
    EXPECT_EQ(image.rgb(60, 30), 0x0000FFu);
    EXPECT_EQ(image.rgb(59, 90), 0x0000FFu);
    EXPECT_EQ(image.rgb(60, 90), 0xFF0000u);
    // Outside the rounded corner the background shows.
    EXPECT_EQ(image.rgb(0, 0), 0x00FF00u);
    // The radius of 10 points is 30 pixels. The corner pixel's centre is about 41.7 pixels from
    // the arc's centre, well outside the curve, so no antialiased blend reaches it.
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
    // The parser is kept off the network and told not to print, so a malformed document shows up
    // simply as a null pointer. The smart pointer frees the tree on every way out of the test,
    // including a failed assertion.
    const auto document = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>(
        xmlReadMemory(svg->data(), static_cast<int>(svg->size()), "render.svg", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        &xmlFreeDoc);
    ASSERT_NE(document, nullptr);
    // The root belongs to the document and must not be freed or used after it.
    const xmlNode* root = xmlDocGetRootElement(document.get());
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(root->name), "svg");
    // xmlGetProp returns a copy that the caller frees. xmlFree is itself a function pointer, so
    // its type serves as the deleter type without taking an address.
    const auto width = std::unique_ptr<xmlChar, decltype(xmlFree)>(
        xmlGetProp(root, reinterpret_cast<const xmlChar*>("width")), xmlFree);
    ASSERT_NE(width, nullptr);
    // 200 points at scale 2 give 400. Reading with atof accepts a unit after the number, since it
    // stops at the first character that is not part of it.
    EXPECT_EQ(std::atof(reinterpret_cast<const char*>(width.get())), 400);
}

/// The outline of every glyph an SVG document draws (Cairo defines each glyph once, as a symbol
/// holding one path, and draws it where a `use` names it).
std::set<std::string> drawnGlyphOutlines(const std::string& svg) {
    // Returns the attribute value that starts at an offset, up to its closing quote.
    const auto quoted = [&](std::size_t from) {
        return svg.substr(from, svg.find('"', from) - from);
    };
    // Maps a symbol's id to its path data. Ids are local to one document, so outlines are returned
    // instead, which lets glyphs of two documents be compared.
    std::map<std::string, std::string> outlines;
    for (std::size_t at = svg.find("<symbol"); at != std::string::npos;
         at = svg.find("<symbol", at + 1)) {
        const std::size_t id = svg.find(" id=\"", at);
        // The leading space keeps this from matching the end of an id attribute. For a symbol
        // without a path the search finds a later symbol's path or nothing, and both fail the
        // comparison with the closing tag.
        const std::size_t path = svg.find(" d=\"", at);
        if (path < svg.find("</symbol>", at)) { // a blank glyph has no path
            outlines[quoted(id + 5)] = quoted(path + 4);
        }
    }
    std::set<std::string> drawn;
    for (std::size_t at = svg.find("xlink:href=\"#"); at != std::string::npos;
         at = svg.find("xlink:href=\"#", at + 1)) {
        // The offset of 13 skips the searched text itself. A reference to something that is not a
        // recorded symbol, such as a blank glyph, is not found and is passed over.
        if (const auto outline = outlines.find(quoted(at + 13)); outline != outlines.end()) {
            drawn.insert(outline->second);
        }
    }
    return drawn;
}

TEST(SVGRenderer, BreaksAWordTooLongForItsLineWithoutAddingAHyphen) {
    // The cases mix two fonts, and each case draws its hyphens in its own font, because outlines
    // match only between glyphs of the same face and size.
    const Font headline = Font::system(TextStyle::headline);
    const Font body = Font::tovrinBody;
    const struct {
        std::string text;
        Font font;
        double width;
        bool hyphenInText;
    } cases[] = {
        // A player name in the rectangular lock-screen accessory's headline, 160 points wide.
        {"Lord_Mustachio_The_Third", headline, 160, false},
        {"Supercalifragilisticexpialidocious", body, 120, false},
        {"Pneumonoultramicroscopicsilicovolcanoconiosis", headline, 90, false},
        // A hyphen of the text itself is drawn, so its absence above means something.
        {"Lord-Mustachio-The-Third", headline, 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const View text = Text::verbatim(c.text).font(c.font).frame(c.width, 200);
        const LayoutResult laidOut = layout(text, {c.width, 200}, {}, fonts());
        // These pointers reach into laidOut, which therefore has to stay alive for the rest of the
        // case.
        const auto drawn = testing::commandsOf<draw::Text>(laidOut);
        ASSERT_EQ(drawn.size(), 1u);
        const draw::Text& broken = *drawn[0];
        // With a single line nothing would have been broken, and the checks below would pass
        // without testing anything.
        ASSERT_GE(broken.lines.size(), 2u);
        std::string joined;
        for (const TextLine& line : broken.lines) {
            // Two things are checked per line: the joined texts must give back the input, and the
            // width must equal that of the line measured alone. A hyphen added only while drawing
            // would leave the text intact but widen the line.
            joined += line.text;
            // A line is as wide as its own characters: nothing was added at its end.
            const TextMeasurement alone =
                fonts().measure(TextRun{line.text, broken.run.font, std::nullopt, 0, false});
            EXPECT_NEAR(line.width, alone.size.width, 0.01) << line.text;
        }
        EXPECT_EQ(joined, c.text); // broken inside words, no character left out

        // Pango's inserted hyphen is U+2010 where the face has it, else the hyphen-minus.
        const LayoutResult hyphens =
            layout(Text::verbatim("-\u2010").font(c.font), {50, 50}, {}, fonts());
        // Drawn at the same scale as the text, so that equal glyphs have equal path data.
        const auto hyphensSVG = renderSVG(hyphens, DisplayScale::x2, fonts());
        const auto textSVG = renderSVG(laidOut, DisplayScale::x2, fonts());
        ASSERT_TRUE(hyphensSVG && textSVG);
        const std::set<std::string> hyphenGlyphs = drawnGlyphOutlines(*hyphensSVG);
        // An empty set would make the search below find nothing, and the cases that expect no
        // hyphen would pass for the wrong reason.
        ASSERT_FALSE(hyphenGlyphs.empty());
        const std::set<std::string> textGlyphs = drawnGlyphOutlines(*textSVG);
        // One match is enough: the set holds the outlines of both hyphen characters, and a broken
        // line would use just one of them.
        EXPECT_EQ(std::ranges::any_of(hyphenGlyphs,
                                      [&](const std::string& g) { return textGlyphs.contains(g); }),
                  c.hyphenInText);
    }
}

TEST(TerminalRenderer, WritesTextsInPlaceWithOrWithoutColour) {
    // The spacer takes the free height, pushing one text to the top and the other to the bottom,
    // so their order in the output is also their order on screen.
    const View widget =
        VStack({.alignment = HorizontalAlignment::leading},
               {Text::verbatim("TOVRIN").foregroundColor(Palette::accent), Spacer(),
                Text::verbatim("1287")})
            .frame({.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::leading})
            .containerBackground(Palette::background);
    const LayoutResult laidOut = layoutWidget(widget, smallWidget, Environment{}, fonts());

    const std::string plain = renderTerminal(laidOut, {false, 4});
    EXPECT_EQ(plain.find('\x1b'), std::string::npos);
    // 158 / 8 is 19.75, and the partly covered last row still counts.
    const auto rows = std::count(plain.begin(), plain.end(), '\n');
    EXPECT_EQ(rows, 20); // 158 points in cells 8 points high
    const auto tovrin = plain.find("TOVRIN");
    const auto count = plain.find("1287");
    ASSERT_NE(tovrin, std::string::npos);
    ASSERT_NE(count, std::string::npos);
    EXPECT_LT(tovrin, count);
    // Both start at the content margin, 16 points in: column 4.
    EXPECT_EQ(plain.rfind('\n', tovrin) + 5, tovrin);
    // A line feed, four blanks and then the text puts the text five bytes after the line feed.
    // Counting bytes works because the blanks are single-byte characters.
    EXPECT_EQ(plain.rfind('\n', count) + 5, count);

    const std::string colour = renderTerminal(laidOut, {true, 4});
    // The default environment names no style, and the drawing is expected in the dark one: #090C09
    // gives the background sequence 48;2;9;12;9.
    const RGBA background = Palette::background.resolve(InterfaceStyle::dark);
    EXPECT_NE(colour.find("\x1b[48;2;" + std::to_string(std::lround(background.red * 255)) + ";" +
                          std::to_string(std::lround(background.green * 255)) + ";" +
                          std::to_string(std::lround(background.blue * 255)) + "m"),
              std::string::npos);
    // The foreground sequence has to stand directly before the first letter, with nothing between
    // them.
    EXPECT_NE(colour.find("\x1b[38;2;168;240;56mT"), std::string::npos);
}

/// The cells of a drawing without colour, row by row, one code point each.
std::vector<std::vector<std::string>> cellsOf(std::string_view drawing) {
    // Starts with one open row, and each line feed opens another.
    std::vector<std::vector<std::string>> rows(1);
    for (std::size_t i = 0; i < drawing.size();) {
        if (drawing[i] == '\n') {
            rows.emplace_back();
            ++i;
            continue;
        }
        const auto lead = static_cast<unsigned char>(drawing[i]);
        // The lead byte tells how many bytes the UTF-8 character has: a block such as U+2580
        // starts with 0xE2, which is below 0xF0, so it takes 3. The drawing must be valid UTF-8,
        // or the steps fall out of line with the characters.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        rows.back().emplace_back(drawing.substr(i, length));
        i += length;
    }
    // A drawing that did not end in a line feed would lose its last row here.
    rows.pop_back(); // after the last line feed
    return rows;
}

/// A drawing's visible width: its widest line, in cells, colour escapes left out.
std::size_t widestLine(const std::string& drawing) {
    std::size_t widest = 0;
    // The escapes must go before the split, since cellsOf would count their characters as cells.
    // The pattern covers colour sequences, which end in "m".
    for (const auto& row :
         cellsOf(tovrin::testing::TextPattern("\x1b\\[[0-9;]*m").replacedIn(drawing, ""))) {
        widest = std::max(widest, row.size());
    }
    return widest;
}

TEST(TerminalRenderer, DrawsFillsRingsBarsAndImagesInCharactersWithoutColour) {
    auto checker = std::make_shared<ImageBuffer>(
        ImageBuffer{2, 2, {255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255}});
    const View disc = Shape::circle().fill(Palette::win).frame(40, 40);
    const View ring = Shape::circle().strokeBorder(Palette::accent, 6).frame(40, 40);
    const View bar = Shape::capsule().fill(Palette::accent).frame(48, 12);
    const View picture =
        View(Image::pixels(checker).resizable().interpolation(Interpolation::none)).frame(40, 40);
    const View figure = Text::verbatim("1287").foregroundColor(Palette::text);
    const View row = HStack({.spacing = 8}, {disc, ring, bar, picture, figure})
                         .frame({.maxWidth = infinity, .maxHeight = infinity})
                         .background(Palette::background, Shape::rectangle());
    // Four shapes take 168 points and the gaps 32, leaving 80 of the 280 for the figure.
    const LayoutResult laidOut = layout(row, {280, 64}, {}, fonts());

    const struct {
        CellCharacters characters;
        std::vector<std::string> marks; ///< what a cell of a shape may show
    } cases[] = {
        {CellCharacters::blocks, {"▀", "▄", "░", "▒", "█"}},
        {CellCharacters::ascii, {".", "+", "#"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marks.front());
        // The third value, 0, sets no limit on the columns, so a cell stays 4 points wide.
        const std::string drawing = renderTerminal(laidOut, {false, 4, 0, c.characters});
        EXPECT_EQ(drawing.find('\x1b'), std::string::npos) << drawing;
        EXPECT_NE(drawing.find("1287"), std::string::npos) << drawing;
        const auto cells = cellsOf(drawing);
        ASSERT_EQ(cells.size(), 8u) << drawing; // 64 points in cells 8 points high
        // Turns a point into its cell: x = 50, y = 20 is column 12 of row 2. Plain lines stop at
        // their last mark, so a column past the end reads as blank. The row is not checked, so y
        // must stay below 64.
        const auto at = [&](double x, double y) -> std::string {
            const auto& line = cells[static_cast<std::size_t>(y / 8)];
            const auto column = static_cast<std::size_t>(x / 4);
            return column < line.size() ? line[column] : " ";
        };
        const auto isMark = [&](const std::string& cell) {
            return std::ranges::find(c.marks, cell) != c.marks.end();
        };
        for (const auto& line : cells) {
            for (const std::string& cell : line) {
                // No other character may appear, so a stray box or fallback sign fails here. A
                // cell holds one character, which makes the substring test a test for one digit.
                EXPECT_TRUE(cell == " " || isMark(cell) || std::string("1287").contains(cell))
                    << "\"" << cell << "\" in\n"
                    << drawing;
            }
        }
        EXPECT_EQ(at(0, 0), " ") << drawing; // the background is the ground
        for (const View& solid : {disc, bar, picture}) {
            const Rect frame = *laidOut.frameOf(solid);
            EXPECT_PRED1(isMark, at(frame.center().x, frame.center().y)) << drawing;
        }
        // A ring, not a disc: marks on its band, the ground in its middle.
        const Rect band = *laidOut.frameOf(ring);
        // The border is 6 points thick, so 2 points in from either side lies on it. The middle of
        // the 40-point ring is 14 points from the band's inner edge, far enough for a blank cell.
        EXPECT_PRED1(isMark, at(band.x + 2, band.center().y)) << drawing;
        EXPECT_PRED1(isMark, at(band.maxX() - 2, band.center().y)) << drawing;
        EXPECT_EQ(at(band.center().x, band.center().y), " ") << drawing;
        // Bytes of a multi-byte character are negative where char is signed, so block characters
        // fail this.
        if (c.characters == CellCharacters::ascii) {
            EXPECT_TRUE(std::ranges::all_of(drawing, [](char b) { return b > 0; })) << drawing;
        }
    }
}

TEST(TerminalRenderer, TakesAtMostTheColumnsItIsGivenAndKeepsItsAspect) {
    // A text at the trailing edge has fewer points than characters once the cells grow.
    const View heading =
        HStack({Text::verbatim("TOVRIN"), Spacer(), Text::verbatim("version 1.21.50")});
    const View widget = VStack({heading, Shape::capsule().fill(Palette::accent)})
                            .padding()
                            .containerBackground(Palette::background);
    const LayoutResult laidOut = layoutWidget(widget, mediumWidget, Environment{}, fonts());
    ASSERT_EQ(laidOut.canvas.width, 338);
    ASSERT_EQ(laidOut.canvas.height, 158);
    // A limit below 85 widens the cells and their height follows. At 80 columns a cell is 338 / 80
    // = 4.225 points wide and 8.45 high, and 158 / 8.45 = 18.7 gives 19 rows. At 20 columns it is
    // 16.9 by 33.8, which gives 5.
    const struct {
        int maxColumns;
        std::size_t columns;
        std::size_t rows; ///< 158 points in cells twice as high as they are wide
    } cases[] = {
        {0, 85, 20},   // 4 points a column
        {120, 85, 20}, // room to spare: the cells stay 4 points wide
        {85, 85, 20},  {80, 80, 19}, {40, 40, 10}, {20, 20, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxColumns);
        for (const bool colour : {true, false}) {
            const std::string drawing = renderTerminal(laidOut, {colour, 4, c.maxColumns});
            EXPECT_EQ(std::ranges::count(drawing, '\n'), static_cast<long>(c.rows));
            // At 20 columns the fifteen characters take three quarters of the line, far more than
            // the text's own width in points, so the text has to be moved back from the edge and
            // not cut.
            EXPECT_NE(drawing.find("version 1.21.50"), std::string::npos) << drawing; // whole
            // Coloured, every line fills the width; plain, a line ends at its last mark.
            if (colour) {
                EXPECT_EQ(widestLine(drawing), c.columns) << drawing;
            } else {
                EXPECT_LE(widestLine(drawing), c.columns) << drawing;
            }
        }
    }
}

} // namespace
} // namespace tovrin::ui
