/*
 * Checks the layout engine by laying out small view trees on a canvas of known size and comparing
 * the frames and draw commands with numbers worked out by hand. A table of cases covers sizing and
 * placement, and separate tests cover shrunken text, widget containers and borders. A fake text
 * measurer with simple arithmetic stands in for real fonts in every test but the one that loads
 * the kit's faces. Expected frames are looked up through the same view handles that went into the
 * tree, so each case builds its views first and then uses them both in the root and in the
 * expectations.
 */
#include "tovrin/ui/font_library.hpp"
#include "tovrin/ui/layout.hpp"
#include "tovrin/ui/palette.hpp"
#include "tovrin/ui/view_node.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>

namespace tovrin::ui {
namespace {

/// Text in a typewriter's metrics, so that frames can be written down: every character is half the
/// font size wide, a line is 1.25 sizes high (ascent 1, descent 0.25), the leading is a tenth and
/// the cap height 0.7 of the size. Words are not told apart: a line breaks anywhere.
class TypewriterMeasurer final : public TextMeasurer {
public:
    // Works out how many characters fit on a line, divides the text into that many per line, and
    // applies the line limit last. At size 20 a character is 10 wide, so ten characters offered 60
    // give two lines of six and four, and a size of 60 by 50.
    TextMeasurement measure(const TextRun& run) const override {
        const double advance = run.font.size / 2;
        const double lineHeight = run.font.size * 1.25;
        // Counts bytes, not characters, so texts measured here must be plain ASCII for the widths
        // to come out right.
        const auto characters = static_cast<int>(run.text.size());
        // The tiny addition keeps a quotient that rounding left just under a whole number from
        // losing a character. At least one character goes on a line, however narrow the offer,
        // which also keeps the division below from dividing by zero.
        const int perLine =
            run.width ? std::max(1, static_cast<int>(std::floor(*run.width / advance + 1e-9)))
                      : std::max(characters, 1);
        TextMeasurement measurement;
        // Breaking anywhere would split a word, so a run that must keep its words whole reports
        // the need for a second line here. The lines are still produced.
        measurement.wordTooWide = run.keepsWords && characters > perLine;
        // Rounds up, so a last line that is only partly filled counts. An empty text gives no
        // lines and a size of zero by zero.
        int lines = (characters + perLine - 1) / perLine;
        // A limit of zero or less means no limit.
        if (run.maxLines > 0 && lines > run.maxLines) {
            lines = run.maxLines;
            measurement.truncated = true;
        }
        for (int line = 0; line < lines; ++line) {
            std::string text = run.text.substr(static_cast<std::size_t>(line * perLine),
                                               static_cast<std::size_t>(perLine));
            if (measurement.truncated && line == lines - 1) {
                // The ellipsis takes the place of the last character, so the line stays as wide as
                // before. A cut line is always full, because more text follows it, so there is a
                // character to remove.
                text = text.substr(0, text.size() - 1) + "…";
            }
            // The baseline lies one ascent, which equals the font size, below the top of the line.
            // The width is that of a full line even for a shorter last one.
            measurement.lines.push_back({text, 0, line * lineHeight + run.font.size,
                                         std::min(characters, perLine) * advance});
        }
        measurement.size = {std::min(characters, perLine) * advance, lines * lineHeight};
        // Matters when the offer is narrower than one character: one is still set, but the
        // reported width stays within the offer. At size 20 and a width of 5 the result is 5, not
        // 10.
        if (run.width) {
            measurement.size.width = std::min(measurement.size.width, *run.width);
        }
        return measurement;
    }
    // Must agree with the line height and baseline used in measure. At size 20 the values are 20,
    // 5, 2, 25 and 14, which the row on default gaps relies on.
    FontMetrics metrics(const ResolvedFont& font) const override {
        return {font.size, font.size / 4, font.size / 10, font.size * 1.25, font.size * 0.7};
    }
};

// One row's input and outcome. A root smaller than the canvas is expected in its centre, so many
// of the expected origins are half of the space left over.
struct LayoutCase {
    View root;
    Size canvas;
    // Frames are x, y, width and height in canvas coordinates. Views are told apart by identity
    // and not by content: one row expects different frames for two boxes built alike.
    std::vector<std::pair<View, Rect>> expected;
};

// The returned view is the fixed frame around the shape, so that is what a lookup with it finds.
View box(double width, double height) {
    return Shape::rectangle().fill(Palette::surface).frame(width, height);
}
View text(std::string words, double size) {
    return Text::verbatim(std::move(words)).font(Font::system(size, FontWeight::regular));
}

// Each row holds a function and not a finished case, so its views can be named once and used in
// both the tree and the expected frames.
TEST(Layout, PlacesSmallTreesByTheProposeChooseRules) {
    const struct {
        std::string_view rule;
        std::function<LayoutCase()> build;
    } rows[] = {
        {"a spacer takes what is left between fixed views",
         [] {
             // The spacer gets 200 - 20 - 30 = 150. It has no height of its own, so it sits at the
             // middle of the row, at y 10.
             const View a = box(20, 20), gap = Spacer(), b = box(30, 20);
             return LayoutCase{
                 HStack({.spacing = 0}, {a, gap, b}),
                 {200, 20},
                 {{a, {0, 0, 20, 20}}, {gap, {20, 10, 150, 0}}, {b, {170, 0, 30, 20}}}};
         }},
        {"the least flexible child is sized first, the flexible one gets the rest",
         [] {
             // The fixed child comes second in the row but takes its 40 first. After the gap of
             // 10, 150 is left for the flexible one.
             const View flexible = Shape::rectangle().view();
             const View fixed = Shape::rectangle().view().frame(40, std::nullopt);
             return LayoutCase{HStack({.spacing = 10}, {flexible, fixed}),
                               {200, 50},
                               {{flexible, {0, 0, 150, 50}}, {fixed, {160, 0, 40, 50}}}};
         }},
        {"a maximum width gets its share and a minimum width overflows",
         [] {
             // The capped view is offered half of 150 and takes 75. The other is left 75 but
             // insists on 100, so the stack is 175 wide and sticks out of the canvas by 12.5 on
             // both sides.
             const View capped = Shape::rectangle().view().frame({.maxWidth = 100});
             const View floored = Shape::rectangle().view().frame({.minWidth = 100});
             return LayoutCase{HStack({.spacing = 0}, {capped, floored}),
                               {150, 40},
                               {{capped, {-12.5, 0, 75, 40}}, {floored, {62.5, 0, 100, 40}}}};
         }},
        {"a spacer's minimum length is held back for it",
         [] {
             // The fill would take all 100 if the spacer's 30 were not set aside before it is
             // sized.
             const View fill = Shape::rectangle().view().frame({.maxWidth = infinity});
             const View gap = Spacer(30);
             return LayoutCase{HStack({.spacing = 0}, {fill, gap}),
                               {100, 20},
                               {{fill, {0, 0, 70, 20}}, {gap, {70, 10, 30, 0}}}};
         }},
        {"a higher layout priority is sized first",
         [] {
             // With equal priorities both would get 75. Sized first, this view reaches its maximum
             // of 100 and leaves 50, although it stands second in the row.
             const View first =
                 Shape::rectangle().view().frame({.maxWidth = 100}).layoutPriority(1);
             const View second = Shape::rectangle().view().frame({.maxWidth = 100});
             return LayoutCase{HStack({.spacing = 0}, {second, first}),
                               {150, 10},
                               {{second, {0, 0, 50, 10}}, {first, {50, 0, 100, 10}}}};
         }},
        {"a layout priority under padding is sized first, with its padding",
         [] {
             // The priority is set below the padding, so the stack has to look through the padding
             // to find it. The view takes 100 plus 5 on each side, which leaves 40.
             const View first = Shape::rectangle()
                                    .view()
                                    .frame({.maxWidth = 100})
                                    .layoutPriority(1)
                                    .padding(EdgeInsets{0, 5, 0, 5});
             const View second = Shape::rectangle().view().frame({.maxWidth = 100});
             return LayoutCase{HStack({.spacing = 0}, {second, first}),
                               {150, 10},
                               {{second, {0, 0, 40, 10}}, {first, {40, 0, 110, 10}}}};
         }},
        {"a layout priority under a background and an overlay is sized first",
         [] {
             // Neither decoration adds to the size, so the widths are those of the plain priority
             // row.
             const View first = Shape::rectangle()
                                    .view()
                                    .frame({.maxWidth = 100})
                                    .layoutPriority(1)
                                    .background(Shape::rectangle().fill(Palette::accent))
                                    .overlay(box(10, 10));
             const View second = Shape::rectangle().view().frame({.maxWidth = 100});
             return LayoutCase{HStack({.spacing = 0}, {second, first}),
                               {150, 10},
                               {{second, {0, 0, 50, 10}}, {first, {50, 0, 100, 10}}}};
         }},
        {"a layout priority under frames and inherited values is sized first",
         [] {
             // The priority has to come through two frames and a colour. Those frames only touch
             // the height, so the width still ends at 100.
             const View first = Shape::rectangle()
                                    .view()
                                    .frame({.maxWidth = 100})
                                    .layoutPriority(1)
                                    .frame(std::nullopt, 10)
                                    .foregroundColor(Palette::text)
                                    .frame({.maxHeight = infinity});
             const View second = Shape::rectangle().view().frame({.maxWidth = 100});
             return LayoutCase{HStack({.spacing = 0}, {second, first}),
                               {150, 10},
                               {{second, {0, 0, 50, 10}}, {first, {50, 0, 100, 10}}}};
         }},
        {"the layout priority of the branch the system shows counts",
         [] {
             // The default environment's system is 26.0.
             const View shown =
                 Shape::rectangle().view().frame({.maxWidth = 100}).layoutPriority(1);
             // Version 27 is not reached, so the second branch is used and its priority must be
             // found through both the choice and the padding. The expected frame is that of the
             // branch itself.
             const View first = ifAvailable({27, 0}, Shape::rectangle().view(), shown).padding(0);
             const View second = Shape::rectangle().view().frame({.maxWidth = 100});
             return LayoutCase{HStack({.spacing = 0}, {second, first}),
                               {150, 10},
                               {{second, {0, 0, 50, 10}}, {shown, {50, 0, 100, 10}}}};
         }},
        {"of two layout priorities on one view the outer counts",
         [] {
             // The outer -1 ranks below the default of the other view, which therefore gets its
             // 100 first. If the inner 1 counted, the widths would be the other way round.
             const View first = Shape::rectangle()
                                    .view()
                                    .frame({.maxWidth = 100})
                                    .layoutPriority(1)
                                    .padding(0)
                                    .layoutPriority(-1);
             const View second = Shape::rectangle().view().frame({.maxWidth = 100});
             return LayoutCase{HStack({.spacing = 0}, {first, second}),
                               {150, 10},
                               {{first, {0, 0, 50, 10}}, {second, {50, 0, 100, 10}}}};
         }},
        {"a layout priority inside a stack does not reach the stack around it",
         [] {
             const View inner =
                 Shape::rectangle().view().frame({.maxWidth = 100}).layoutPriority(1);
             // Seen from the outer stack both children have the same priority, so each gets 75.
             const View nested = HStack({.spacing = 0}, {inner});
             const View second = Shape::rectangle().view().frame({.maxWidth = 100});
             return LayoutCase{HStack({.spacing = 0}, {second, nested}),
                               {150, 10},
                               {{second, {0, 0, 75, 10}}, {nested, {75, 0, 75, 10}}}};
         }},
        {"padding offers the child less and adds the insets around it",
         [] {
             const View inner = box(50, 30);
             // The insets run top, leading, bottom, trailing: 50 + 10 + 20 = 80 wide and 30 + 5 +
             // 15 = 50 high. The child starts 10 to the right of and 5 below the padded corner.
             const View padded = inner.padding(EdgeInsets{5, 10, 15, 20});
             return LayoutCase{
                 padded, {200, 200}, {{padded, {60, 75, 80, 50}}, {inner, {70, 80, 50, 30}}}};
         }},
        {"a fixed frame centres a smaller child; a circle is a square",
         [] {
             // The circle is offered 100 by 50 and takes the shorter side for both, then is
             // centred with 25 free on either side.
             const View circle = Shape::circle().fill(Palette::win);
             const View framed = circle.frame(100, 50);
             return LayoutCase{
                 framed, {300, 50}, {{framed, {100, 0, 100, 50}}, {circle, {125, 0, 50, 50}}}};
         }},
        {"an infinite maximum fills the offer and aligns the child",
         [] {
             const View inner = box(40, 40);
             // Only the width is stretched. The height stays the child's 40, centred in the canvas
             // at y 30.
             const View wide = inner.frame({.maxWidth = infinity, .alignment = Alignment::leading});
             return LayoutCase{
                 wide, {200, 100}, {{wide, {0, 30, 200, 40}}, {inner, {0, 30, 40, 40}}}};
         }},
        {"a background and an overlay are sized by their primary",
         [] {
             // The fill has no size of its own and takes on the primary's 60 by 20, while the
             // badge keeps its 10 by 10 and only its corner is aligned.
             const View fill = Shape::rectangle().fill(Palette::accent);
             const View badge = box(10, 10);
             const View primary = box(60, 20);
             return LayoutCase{primary.background(fill).overlay(badge, Alignment::topLeading),
                               {200, 200},
                               {{primary, {70, 90, 60, 20}},
                                {fill, {70, 90, 60, 20}},
                                {badge, {70, 90, 10, 10}}}};
         }},
        {"a vertical stack aligns its children and spaces them",
         [] {
             // Both right edges lie at 25 + 50 = 75. The stack is 10 + 4 + 10 = 24 high, so it
             // starts at (100 - 24) / 2 = 38.
             const View a = box(50, 10), b = box(30, 10);
             return LayoutCase{
                 VStack({.alignment = HorizontalAlignment::trailing, .spacing = 4}, {a, b}),
                 {100, 100},
                 {{a, {25, 38, 50, 10}}, {b, {45, 52, 30, 10}}}};
         }},
        {"a depth stack is as large as its largest child",
         [] {
             // The right and bottom edges of both meet at 125, so the small box starts at 115.
             const View back = box(50, 50), front = box(10, 10);
             return LayoutCase{ZStack(Alignment::bottomTrailing, {back, front}),
                               {200, 200},
                               {{back, {75, 75, 50, 50}}, {front, {115, 115, 10, 10}}}};
         }},
        {"a depth stack takes the size of its highest layout priority, under padding too",
         [] {
             // The padded front view measures 20 by 20 and alone sets the stack's size. The larger
             // box keeps its 50 and extends 15 past the stack on each side.
             const View back = box(50, 50);
             const View front = box(10, 10).layoutPriority(1).padding(5);
             const View stack = ZStack(Alignment::center, {back, front});
             return LayoutCase{
                 stack,
                 {200, 200},
                 {{stack, {90, 90, 20, 20}}, {back, {75, 75, 50, 50}}, {front, {90, 90, 20, 20}}}};
         }},
        {"default gaps: text over text, text over a view, view over view, view over text",
         [] {
             // The canvas is exactly as high as the stack: 25 + 2 + 25 + 14 + 10 + 8 + 10 + 8 + 25
             // = 127. Each y is the running sum up to that view, so one wrong gap moves all the
             // views below it.
             const View first = text("A", 20), second = text("B", 20), c = box(10, 10),
                        d = box(10, 10), last = text("C", 20);
             // Gaps: the leading 2; max(25 + 3 - 14, 3 + 5) = 14; 8; the descent 5 + 3 = 8.
             return LayoutCase{
                 VStack({.alignment = HorizontalAlignment::leading}, {first, second, c, d, last}),
                 {10, 127},
                 {{first, {0, 0, 10, 25}},
                  {second, {0, 27, 10, 25}},
                  {c, {0, 66, 10, 10}},
                  {d, {0, 84, 10, 10}},
                  {last, {0, 102, 10, 25}}}};
         }},
        {"a text wraps to the width it is offered",
         [] {
             // Six characters fit in 60, so the ten need two lines, 50 high, centred in 100.
             const View words = text("ABCDEFGHIJ", 20);
             return LayoutCase{
                 words.frame(60, std::nullopt), {60, 100}, {{words, {0, 25, 60, 50}}}};
         }},
        {"a text shrinks towards its minimum scale factor to fit",
         [] {
             // Ten characters fit in 80 when each is 8 wide, which is size 16 and within the
             // allowed 10 to 20. The line is then 20 high and starts at (50 - 20) / 2 = 15.
             const View words = text("ABCDEFGHIJ", 20);
             return LayoutCase{words.lineLimit(1).minimumScaleFactor(0.5).frame(80, 50),
                               {80, 50},
                               {{words, {0, 15, 80, 20}}}};
         }},
        {"a text that does not fit at its minimum is cut",
         [] {
             // Even at the smallest size, 10, the text needs 50. It keeps that size and fills the
             // 40 with eight characters, 12.5 high.
             const View words = text("ABCDEFGHIJ", 20);
             return LayoutCase{words.lineLimit(1).minimumScaleFactor(0.5).frame(40, 50),
                               {40, 50},
                               {{words, {0, 18.75, 40, 12.5}}}};
         }},
    };
    const TypewriterMeasurer measurer;
    for (const auto& row : rows) {
        const LayoutCase c = row.build();
        const LayoutResult result = layout(c.root, c.canvas, Environment{}, measurer);
        for (const auto& [view, frame] : c.expected) {
            const std::optional<Rect> placed = result.frameOf(view);
            // Ends the whole test if a view was not placed, since the optional is read right
            // after. Wrong numbers below only mark a failure, so the remaining rows still run.
            ASSERT_TRUE(placed) << row.rule;
            // The size search for shrinking text stops within a five-hundredth of the range.
            EXPECT_NEAR(placed->x, frame.x, 0.1) << row.rule;
            EXPECT_NEAR(placed->y, frame.y, 0.1) << row.rule;
            // With sizes from 10 to 20 the search may end 0.02 short, which over ten characters of
            // half the size is 0.1 of width. A tighter tolerance could fail the shrinking row.
            EXPECT_NEAR(placed->width, frame.width, 0.1) << row.rule;
            EXPECT_NEAR(placed->height, frame.height, 0.1) << row.rule;
        }
    }
}

// Keeps the texts in drawing order and copies them, because callers pass in a temporary result
// that is gone after the call.
std::vector<draw::Text> textsDrawn(const LayoutResult& result) {
    std::vector<draw::Text> texts;
    for (const draw::Command& command : result.commands) {
        if (const auto* text = std::get_if<draw::Text>(&command)) {
            texts.push_back(*text);
        }
    }
    return texts;
}

TEST(Layout, ShrinkingTextIsDrawnSmallerAndCutOnlyBelowItsMinimum) {
    const TypewriterMeasurer measurer;
    const View words = text("ABCDEFGHIJ", 20).lineLimit(1).minimumScaleFactor(0.5);
    const auto shrunk = textsDrawn(layout(words.frame(80, 50), {80, 50}, {}, measurer));
    ASSERT_EQ(shrunk.size(), 1u);
    // The allowed error is a five-hundredth of the range from 10 to 20.
    EXPECT_NEAR(shrunk[0].run.font.size, 16, 0.02);
    EXPECT_EQ(shrunk[0].lines.at(0).text, "ABCDEFGHIJ");

    const auto cut = textsDrawn(layout(words.frame(40, 50), {40, 50}, {}, measurer));
    ASSERT_EQ(cut.size(), 1u);
    // Compared exactly: cut text is set at the minimum itself, 20 * 0.5, and not at a size found
    // by the search.
    EXPECT_EQ(cut[0].run.font.size, 10);
    // Eight characters of width 5 fit in 40, and the ellipsis replaces the eighth.
    EXPECT_EQ(cut[0].lines.at(0).text, "ABCDEFG…");
}

TEST(Layout, RealTextShrinksToFitItsWidthWithTheKitsFaces) {
    // Needs the font files in the default folder. Without them the test fails here with the
    // loader's message, before the fonts are used.
    const auto fonts = FontLibrary::load(FontLibrary::defaultFaceFolder());
    ASSERT_TRUE(fonts) << fonts.error();
    // Has no line limit, unlike the text below it, yet is expected on one line: a single word has
    // to shrink before it may be broken.
    const View count = Text::verbatim("123456")
                           .font(Font::system(44, FontWeight::bold, FontDesign::monospaced))
                           .minimumScaleFactor(0.6);
    const View tooLong = Text::verbatim("12345678901234")
                             .font(Font::system(44, FontWeight::bold, FontDesign::monospaced))
                             .lineLimit(1)
                             .minimumScaleFactor(0.6);
    // The stack draws its children from top to bottom, so index 0 below is the short number and
    // index 1 the long one.
    const auto drawn = textsDrawn(
        layout(VStack({count.frame(126, std::nullopt), tooLong.frame(126, std::nullopt)}),
               {126, 200}, {}, *fonts));
    ASSERT_EQ(drawn.size(), 2u);
    // Six digits do not fit 126 points at 44: they shrink, on one line, uncut.
    EXPECT_LT(drawn[0].run.font.size, 44);
    // Strictly above the minimum of 26.4, so the size was found by fitting and did not just fall
    // to the lower bound.
    EXPECT_GT(drawn[0].run.font.size, 44 * 0.6);
    ASSERT_EQ(drawn[0].lines.size(), 1u);
    EXPECT_EQ(drawn[0].lines[0].text, "123456");
    EXPECT_LE(drawn[0].lines[0].width, 126);
    // Fourteen do not fit even at 60 %: they are set at 60 % and cut.
    EXPECT_DOUBLE_EQ(drawn[1].run.font.size, 44 * 0.6);
    ASSERT_EQ(drawn[1].lines.size(), 1u);
    // How many digits remain depends on the real faces, so only the ending is checked.
    EXPECT_TRUE(drawn[1].lines[0].text.ends_with("…")) << drawn[1].lines[0].text;
}

// The container background covers the whole canvas while the content is inset: 158 - 2 * 16 = 126
// on each side.
TEST(Layout, WidgetsFillTheirContainerBackgroundAndKeepTheirMargins) {
    const TypewriterMeasurer measurer;
    const View content = Shape::rectangle().fill(Palette::surface);
    Environment light;
    // Set explicitly because the palette colour compared below is resolved for one interface
    // style.
    light.interfaceStyle = InterfaceStyle::light;
    const LayoutResult result =
        layoutWidget(content.containerBackground(Palette::background),
                     WidgetMetrics{{158, 158}, EdgeInsets::all(16)}, light, measurer);
    EXPECT_EQ(result.canvas, (Size{158, 158}));
    // Compares the optional itself, so a content view that was not placed fails the check without
    // being read.
    EXPECT_EQ(result.frameOf(content), (Rect{16, 16, 126, 126}));
    ASSERT_GE(result.commands.size(), 2u);
    // The background has to be the first command, or it would be painted over the content. A
    // command of another kind makes std::get throw, which fails the test.
    const auto& background = std::get<draw::Fill>(result.commands.front());
    EXPECT_EQ(background.outline.rect, (Rect{0, 0, 158, 158}));
    EXPECT_EQ(background.color, Palette::background.resolve(InterfaceStyle::light));

    // Lock-screen accessories have no margins.
    const LayoutResult accessory =
        layoutWidget(content, WidgetMetrics{{160, 72}, {}}, light, measurer);
    EXPECT_EQ(accessory.frameOf(content), (Rect{0, 0, 160, 72}));
}

// A stroke is centred on its outline, so the outline moves in by half the line width. With a width
// of 2 that is 1 on each side, giving 98 by 48, and the corner radius drops from 14 to 13 to stay
// parallel to the edge.
TEST(Layout, BordersAreDrawnInsideTheEdge) {
    const TypewriterMeasurer measurer;
    const View card = Shape::roundedRectangle(14).strokeBorder(Palette::line, 2).frame(100, 50);
    const LayoutResult result = layout(card, {100, 50}, {}, measurer);
    // Exactly one command is expected, as a border alone does not fill the shape.
    ASSERT_EQ(result.commands.size(), 1u);
    const auto& stroke = std::get<draw::Stroke>(result.commands[0]);
    EXPECT_EQ(stroke.outline.rect, (Rect{1, 1, 98, 48}));
    EXPECT_EQ(stroke.outline.cornerRadius, 13);
    EXPECT_EQ(stroke.outline.cornerStyle, CornerStyle::continuous);
    EXPECT_EQ(stroke.width, 2);
}

} // namespace
} // namespace tovrin::ui
