/*
 * Checks the kit's components on three levels: the node tree they build, the draw commands its
 * layout gives, and, for a loaded player head, the pixels of the finished PNG. The tree checks
 * pick nodes by index, so they depend on how a component nests its modifiers as well as on their
 * values. The player head loading tests fetch pictures from a demo service through a real loader.
 * The picker tests keep the selection in a fixture that records writes, so a tap can be followed
 * from hit test to redrawn thumb.
 */
#include "support/kit_fixtures.hpp"
#include "support/temporary_folder.hpp"
#include "tovrin/demo/demo_service.hpp"
#include "tovrin/http_session.hpp"
#include "tovrin/ui/components/button_styles.hpp"
#include "tovrin/ui/components/mode_icon.hpp"
#include "tovrin/ui/components/pill_picker.hpp"
#include "tovrin/ui/components/player_head.hpp"
#include "tovrin/ui/components/ranked_name.hpp"
#include "tovrin/ui/components/section_header.hpp"
#include "tovrin/ui/components/stat_tile.hpp"
#include "tovrin/ui/image_loader.hpp"
#include "tovrin/ui/interaction.hpp"
#include "tovrin/ui/palette.hpp"
#include "tovrin/ui/png_svg_renderer.hpp"
#include "tovrin/ui/rank_tint.hpp"
#include "tovrin/ui/view_query.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace tovrin::ui {
namespace {

using testing::checkerPNG;
using testing::commandsOf;
using testing::fonts;

/// A rank record as the service describes one; the kit reads only its colour.
struct Rank {
    std::string name;
    std::string color;
};

TEST(RankedName, ShowsTheNameVerbatimInTheRankTintOnOneLine) {
    // The light values scale the channels until the brightest is 0.62 of full: in #55FF55, 255
    // becomes 158 (0x9E) and 85 becomes 52.7, shown as 53 (0x35). For the grey in the dark style,
    // 0.72 of 255 is 183.6, shown as 184 (0xB8).
    const struct {
        const char* colour;
        std::uint32_t value; // the colour the text reads as
        std::uint32_t light; // in 8 bits, as a renderer shows it
        std::uint32_t dark;
    } cases[] = {
        // Brightness 1 comes down to 0.62 in the light style and stays in the dark one.
        {"#55FF55", 0x55FF55, 0x359E35, 0x55FF55},
        // A colour that does not read is the grey #AAAAAA, clamped like any other: brightness
        // 0.67 comes down to 0.62 in the light style and is lifted to 0.72 in the dark one.
        {"red", 0xAAAAAA, 0x9E9E9E, 0xB8B8B8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        const View name = RankedName("Steve", Rank{"VIP", c.colour});
        const auto texts = textsOf(name);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Steve");
        EXPECT_FALSE(texts[0].localizable);
        EXPECT_EQ(texts[0].lineLimit, 1);
        // The view holds a colour still to be resolved; the brightness limits show once an
        // interface style is given, as in the next two checks.
        EXPECT_EQ(texts[0].color, Color::rankDerived(c.value));
        EXPECT_EQ(testing::packed(texts[0].color.resolve(InterfaceStyle::light)), c.light);
        EXPECT_EQ(testing::packed(texts[0].color.resolve(InterfaceStyle::dark)), c.dark);
        // The font is the surroundings'.
        EXPECT_EQ(texts[0].font, Font::system(TextStyle::body));
    }
}

TEST(PlayerHead, AsksForTheHeadAt64AndClipsByItsSize) {
    // The expected radii are 18 % of the size but at least 6: 64 gives 11.52 and 100 gives 18,
    // while 20 and 33 would give 3.6 and 5.94 and are raised to 6.
    for (const auto& [size, radius] : {std::pair{20.0, 6.0}, std::pair{64.0, 11.52},
                                       std::pair{33.0, 6.0}, std::pair{100.0, 18.0}}) {
        SCOPED_TRACE(size);
        const PlayerHead head("Steve Jobs", size, "https://tovrin.example/api/v1/");
        // The requested size stays 64 whatever size is drawn, the space in the name is
        // percent-encoded, and the slash ending the base address is not doubled.
        EXPECT_EQ(head.imageURL(),
                  "https://tovrin.example/api/v1/players/Steve%20Jobs/skin/head?size=64");
        // nodesOf returns pointers to nodes of the tree, so the tree stays in a variable while
        // they are used.
        const View tree = head;
        const auto clips = nodesOf<nodes::ClipShape>(tree);
        ASSERT_EQ(clips.size(), 1u);
        EXPECT_EQ(clips[0]->shape, Shape::roundedRectangle(radius));
        EXPECT_NEAR(PlayerHead::cornerRadius(size), radius, 1e-9);
        const auto frames = nodesOf<nodes::FixedFrame>(tree);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0]->width, size);
        EXPECT_EQ(frames[0]->height, size);
        EXPECT_TRUE(nodesOf<nodes::Accessibility>(tree).at(0)->hidden);
        const auto images = nodesOf<nodes::ImageElement>(tree);
        ASSERT_EQ(images.size(), 1u);
        EXPECT_TRUE(images[0]->image.isResizable());
        // Without interpolation the skin's few pixels stay hard-edged blocks when enlarged.
        EXPECT_EQ(images[0]->image.interpolationQuality(), Interpolation::none);
        // This fill belongs to the remote image's placeholder, which the tree walk visits although
        // nothing has been loaded.
        EXPECT_EQ(nodesOf<nodes::ShapeFill>(tree).at(0)->fill, Palette::surfaceActive);
    }
    // By default the head comes from the production service.
    EXPECT_TRUE(PlayerHead("Steve", 20).imageURL().ends_with("/players/Steve/skin/head?size=64"));
}

// Gives each test its own demo service and image loader. A test first tells the service what to
// answer, then lays the head out, waits for the loader to go idle and lays the head out again.
class PlayerHeadLoading : public ::testing::Test {
protected:
    demo::DemoService service;
    std::shared_ptr<HttpImageLoader> loader =
        std::make_shared<HttpImageLoader>(HttpSession::shared());

    /// Lays the head out on a 64-point canvas with the loader, in the light style.
    LayoutResult laidOut(const View& head) const {
        Environment environment;
        environment.interfaceStyle = InterfaceStyle::light;
        // The same loader serves each layout of a test, so a picture requested by the first can be
        // found by the second.
        environment.imageLoader = loader;
        return layout(head, {64, 64}, environment, fonts());
    }
};

TEST_F(PlayerHeadLoading, ShowsThePlaceholderUntilTheSkinArrivesThenSharpPixels) {
    service.answer("/api/v1/players/Steve/skin/head",
                   {.body = checkerPNG(8, 8, 0xD04020, 0x2040D0), .contentType = "image/png"});
    const View head = PlayerHead("Steve", 64, service.baseURL());

    // Laying out starts the request without waiting for it, so this result has the placeholder
    // alone.
    const LayoutResult loading = laidOut(head);
    ASSERT_EQ(commandsOf<draw::Image>(loading).size(), 0u);
    const auto fills = commandsOf<draw::Fill>(loading);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->color, Palette::surfaceActive.resolve(InterfaceStyle::light));

    loader->waitUntilIdle();
    // A finished load does not alter an earlier result; the head has to be laid out anew to show
    // the picture.
    const LayoutResult loaded = laidOut(head);
    const auto images = commandsOf<draw::Image>(loaded);
    ASSERT_EQ(images.size(), 1u);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(images[0]->rect, (Rect{0, 0, 64, 64}));
    EXPECT_EQ(images[0]->interpolation, Interpolation::none);
    EXPECT_EQ(commandsOf<draw::Fill>(loaded).size(), 0u);

    // A plain GET: no token, no Accept header.
    const auto request = service.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->query, "size=64");
    for (const auto& header : request->headers) {
        EXPECT_NE(header.name, "Authorization");
        EXPECT_NE(header.name, "Accept");
    }

    // Every skin pixel is an 8-point block with sharp edges; the corners are clipped away.
    const auto png = renderPNG(loaded, DisplayScale::x1, fonts());
    ASSERT_TRUE(png) << png.error();
    const testing::DecodedPNG image(*png);
    ASSERT_TRUE(image.valid());
    // With 8 pixels to a block, (12, 20) and (15, 20) both lie in column 1, row 2, of the checker,
    // and (16, 20) is the first pixel of column 2, where the other colour starts. Testing 15 and
    // 16 side by side would expose any blending at the edge.
    EXPECT_EQ(image.rgb(12, 20), 0x2040D0u);
    EXPECT_EQ(image.rgb(15, 20), 0x2040D0u);
    EXPECT_EQ(image.rgb(16, 20), 0xD04020u);
    EXPECT_EQ(image.rgb(0, 0), 0u);
}

TEST_F(PlayerHeadLoading, StaysThePlaceholderWhenTheSkinCannotBeLoaded) {
    // Two ways to fail: an error status, and an answer labelled as a PNG whose bytes are no
    // picture.
    service.answer("/api/v1/players/Nobody/skin/head", {.status = 404, .body = "{}"});
    service.answer("/api/v1/players/Garbled/skin/head",
                   {.body = "not a picture", .contentType = "image/png"});
    for (const char* name : {"Nobody", "Garbled"}) {
        SCOPED_TRACE(name);
        const View head = PlayerHead(name, 64, service.baseURL());
        (void)laidOut(head);
        loader->waitUntilIdle();
        // By now the load has ended in failure, so a placeholder here is the final state and not a
        // picture still on its way.
        const LayoutResult after = laidOut(head);
        EXPECT_EQ(commandsOf<draw::Image>(after).size(), 0u);
        const auto fills = commandsOf<draw::Fill>(after);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0]->color, Palette::surfaceActive.resolve(InterfaceStyle::light));
        const auto clips = commandsOf<draw::PushClip>(after);
        ASSERT_EQ(clips.size(), 1u);
        // The placeholder is clipped like the picture would be, with 18 % of 64 as its radius.
        EXPECT_NEAR(clips[0]->outline.cornerRadius, 11.52, 1e-9);
    }
}

TEST(ModeIcon, DrawsTheModesImageStretchedAndSharpOrAPlaceholder) {
    const ::tovrin::testing::TemporaryFolder folder;
    std::filesystem::create_directories(folder.path() / "Modes");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the layout reads it.
    std::ofstream(folder.path() / "Modes" / "no_debuff.png", std::ios::binary)
        << checkerPNG(4, 4, 0xFFFFFF, 0x000000);
    Environment environment;
    environment.imageFolder = folder.path();

    // All that ModeIcon is given here is a type whose icon() names the picture by its path below
    // the image folder, without the .png ending.
    struct Mode {
        std::string key;
        std::string icon() const { return "Modes/" + key; }
    };
    const View found = ModeIcon(Mode{"no_debuff"}, 28);
    const View missing = ModeIcon(Mode{"sumo"}, 28);
    EXPECT_TRUE(nodesOf<nodes::Accessibility>(found).at(0)->hidden);
    // With both icons in one row, a single layout has to give one image command for the found
    // picture and one fill for the missing one.
    const LayoutResult laidOut = layout(HStack({found, missing}), {100, 40}, environment, fonts());
    EXPECT_EQ(laidOut.frameOf(found)->size(), (Size{28, 28}));
    EXPECT_EQ(laidOut.frameOf(missing)->size(), (Size{28, 28}));
    const auto images = commandsOf<draw::Image>(laidOut);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->rect.size(), (Size{28, 28}));
    EXPECT_EQ(images[0]->interpolation, Interpolation::none);
    // The missing image is the kit's placeholder square, the icon's size.
    const auto fills = commandsOf<draw::Fill>(laidOut);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->outline.rect, *laidOut.frameOf(missing));
}

TEST(StatTile, IsAnUpperCasedCaptionOverAShrinkingStatOnAPanel) {
    const View tile = StatTile("wins", "1287", Palette::win);
    const auto texts = textsOf(tile);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "WINS");
    EXPECT_TRUE(texts[0].localizable);
    EXPECT_EQ(texts[0].font, Font::tovrinCaption);
    EXPECT_EQ(texts[0].color, Palette::text3);
    EXPECT_EQ(texts[1].text, "1287");
    EXPECT_FALSE(texts[1].localizable);
    EXPECT_EQ(texts[1].font, Font::tovrinStat);
    EXPECT_EQ(texts[1].color, Palette::win);
    EXPECT_EQ(texts[1].lineLimit, 1);
    EXPECT_EQ(texts[1].minimumScaleFactor, 0.6);
    // A false is not the same as no value: the stat does have a numeric transition, and it counts
    // up.
    EXPECT_EQ(texts[1].numericTransitionCountsDown, false);

    const auto stack = nodesOf<nodes::Stack>(tile).at(0);
    EXPECT_EQ(stack->spacing, 4);
    EXPECT_EQ(stack->alignment.horizontal, HorizontalAlignment::leading);
    EXPECT_EQ(nodesOf<nodes::Padding>(tile).at(0)->insets, EdgeInsets::all(12));
    // The panel consists of two shapes, first the filled one and then the hairline border; the
    // order follows from how they are nested.
    const auto shapes = nodesOf<nodes::ShapeFill>(tile);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]->shape, Shape::roundedRectangle(14));
    EXPECT_EQ(shapes[0]->fill, Palette::surface);
    EXPECT_EQ(shapes[1]->border, (nodes::Border{Palette::line, 1}));
    EXPECT_TRUE(nodesOf<nodes::Accessibility>(tile).at(0)->combineChildren);

    // It fills the offered width; a long value shrinks to no less than 60 % before it is cut.
    const auto laidOut = [](const std::string& value, double width) {
        return layout(StatTile("elo", value, Palette::accent), {width, 200}, {}, fonts());
    };
    const LayoutResult wide = laidOut("1287", 300);
    const auto wideTexts = commandsOf<draw::Text>(wide);
    EXPECT_EQ(wide.frames.front().frame.width, 300);
    EXPECT_EQ(wideTexts.at(1)->run.font.size, 22);
    // Ten characters do not fit into this tile at size 22 but do at some size not below 13.2,
    // which is 60 % of 22, so the text must be whole.
    const LayoutResult narrow = laidOut("12,345,678", 140);
    const double shrunk = commandsOf<draw::Text>(narrow).at(1)->run.font.size;
    EXPECT_LT(shrunk, 22);
    EXPECT_GE(shrunk, 22 * 0.6);
    EXPECT_EQ(commandsOf<draw::Text>(narrow).at(1)->lines.at(0).text, "12,345,678");
    // Eighteen characters in a narrower tile are too wide even at 13.2; the size stops there and
    // the tail is cut instead.
    const LayoutResult tooNarrow = laidOut("12,345,678,901,234", 110);
    const auto* cut = commandsOf<draw::Text>(tooNarrow).at(1);
    EXPECT_NEAR(cut->run.font.size, 22 * 0.6, 1e-9);
    EXPECT_TRUE(cut->lines.at(0).text.ends_with("…"));
}

TEST(SectionHeader, SetsTheTitleAndAccessoryOnOneFirstBaseline) {
    int made = 0;
    // The accessory comes from a closure, and the counter shows that making the header and turning
    // it into a view calls it once in total.
    const SectionHeader header("Ladders", [&] {
        ++made;
        return Text::verbatim("See all").font(Font::tovrinFootnote);
    });
    const View tree = header;
    EXPECT_EQ(made, 1);
    const auto texts = textsOf(tree);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].localizable);
    EXPECT_EQ(texts[0].font, Font::tovrinTitle3);
    EXPECT_EQ(texts[0].color, Palette::text);
    // Just the top edge gets space, 8 points.
    EXPECT_EQ(nodesOf<nodes::Padding>(tree).at(0)->insets, (EdgeInsets{8, 0, 0, 0}));
    EXPECT_EQ(nodesOf<nodes::Stack>(tree).at(0)->alignment.vertical,
              VerticalAlignment::firstTextBaseline);
    EXPECT_EQ(nodesOf<nodes::Spacer>(tree).size(), 1u);

    const LayoutResult laidOut = layout(tree, {360, 100}, {}, fonts());
    const auto drawn = commandsOf<draw::Text>(laidOut);
    ASSERT_EQ(drawn.size(), 2u);
    // A line's baseline counts from its own text's origin, so the origin is added before the two
    // texts are compared.
    EXPECT_NEAR(drawn[0]->origin.y + drawn[0]->lines.at(0).baseline,
                drawn[1]->origin.y + drawn[1]->lines.at(0).baseline, 1e-6);
    // The accessory sits at the trailing end.
    EXPECT_NEAR(drawn[1]->origin.x + drawn[1]->lines.at(0).width, 360, 0.5);
}

TEST(ButtonStyles, ScaleTo97PercentOnlyWhilePressedWithThePressMotion) {
    const View label = Text::verbatim("Queue");
    for (const bool pressed : {false, true}) {
        SCOPED_TRACE(pressed);
        // The styles are called directly with a configuration, so both states can be examined
        // without a layout or a hit test.
        const ButtonConfiguration configuration{label, pressed};
        for (const View& styled :
             {PressableStyle().body(configuration), PrimaryButtonStyle().body(configuration)}) {
            const auto scales = nodesOf<nodes::ScaleEffect>(styled);
            ASSERT_EQ(scales.size(), 1u);
            EXPECT_EQ(scales[0]->scale, pressed ? 0.97 : 1);
            EXPECT_EQ(scales[0]->anchor, UnitPoint::center);
            // The animation has to be in the tree in both states, not just while pressed, so that
            // letting go can be animated too.
            const auto animations = nodesOf<nodes::Animation>(styled);
            ASSERT_EQ(animations.size(), 1u);
            EXPECT_EQ(animations[0]->motion, Motion::press);
            EXPECT_EQ(animations[0]->motion.duration, 0.12);
        }
    }

    const View primary = PrimaryButtonStyle().body({label, false});
    const auto texts = textsOf(primary);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].font, Font::tovrinHeadline);
    EXPECT_EQ(texts[0].color, Palette::accentInk);
    const auto paddings = nodesOf<nodes::Padding>(primary);
    // The outer padding comes first in the list: 12 points above and below, then, further in, 20
    // at the sides.
    ASSERT_EQ(paddings.size(), 2u);
    EXPECT_EQ(paddings[0]->insets, (EdgeInsets{12, 0, 12, 0}));
    EXPECT_EQ(paddings[1]->insets, (EdgeInsets{0, 20, 0, 20}));
    // An infinite maximum lets the button take the whole offered width, which the layout below
    // confirms with 300.
    EXPECT_EQ(nodesOf<nodes::FlexibleFrame>(primary).at(0)->limits.maxWidth, infinity);
    const auto fill = nodesOf<nodes::ShapeFill>(primary).at(0);
    EXPECT_EQ(fill->shape, Shape::roundedRectangle(10));
    EXPECT_EQ(fill->fill, Palette::accent);

    // Drawn with a finger down on it, and without.
    const View button = Button(label, [] {}).buttonStyle(PrimaryButtonStyle());
    const LayoutResult released = layout(button, {300, 80}, {}, fonts());
    EXPECT_EQ(released.buttons.at(0).frame.width, 300);
    EXPECT_EQ(commandsOf<draw::PushScale>(released).at(0)->scale, 1);
    // The button sits in the middle of the 300 by 80 canvas, so (150, 40) hits it and is also the
    // centre it shrinks towards.
    const LayoutResult pressed = layoutPressed(button, {300, 80}, {}, fonts(), {150, 40});
    EXPECT_EQ(commandsOf<draw::PushScale>(pressed).at(0)->scale, 0.97);
    EXPECT_EQ(commandsOf<draw::PushScale>(pressed).at(0)->anchor, (Point{150, 40}));
    // The button is less tall than the canvas, so a point 2 points from the top is on the canvas
    // but misses the button, and the scale stays 1.
    const LayoutResult missed = layoutPressed(button, {300, 80}, {}, fonts(), {150, 2});
    EXPECT_EQ(commandsOf<draw::PushScale>(missed).at(0)->scale, 1);
}

/// A picker of `options` whose selection lives here, with every write and feedback event recorded.
class PickerFixture {
public:
    explicit PickerFixture(std::string selected) : selection(std::move(selected)) {}

    std::string selection;
    std::vector<std::pair<std::string, std::optional<Motion>>> writes;
    // The binding's functions capture this, so a fixture must not be copied or moved while its
    // picker is in use. A write is recorded with the animation current at that moment, which shows
    // whether the picker made it inside withAnimation.
    PillPicker<std::string> picker{
        Binding<std::string>{[this] { return selection; },
                             [this](std::string next) {
                                 // The record copies the value before the next line moves it away;
                                 // in the other order it would hold a moved-from string.
                                 writes.emplace_back(next, currentAnimation());
                                 selection = std::move(next);
                             }},
        {"A", "B", "C"},
        [](const std::string& option) { return Text::verbatim(option); }};
    FeedbackObserver feedback;

    // Plays one screen update: builds the tree from the current selection, lets the observer
    // compare its trigger with the previous tree's, and lays it out. The first call sets the
    // observer's baseline, so a test calls this once before a tap and once after it.
    LayoutResult show() {
        const View tree = picker;
        // Kept so that a test can query the very tree that was laid out.
        shown = tree;
        feedback.observe(tree);
        return layout(tree, {300, 60}, {}, fonts());
    }
    /// The frame of the thumb (the accent capsule) as drawn, if any.
    static std::optional<Rect> thumb(const LayoutResult& laidOut) {
        for (const auto* fill : commandsOf<draw::Fill>(laidOut)) {
            // The layout uses a default environment, so the accent is resolved for the unspecified
            // style to match the drawn colour.
            if (fill->color == Palette::accent.resolve(InterfaceStyle::unspecified) &&
                fill->outline.kind == ShapeKind::capsule) {
                return fill->outline.rect;
            }
        }
        return std::nullopt;
    }
    View shown;
};

TEST(PillPicker, DrawsOneThumbUnderTheSelectedCellWithTheSelectedTrait) {
    PickerFixture fixture("B");
    const LayoutResult laidOut = fixture.show();
    const View& tree = fixture.shown;

    const auto geometry = nodesOf<nodes::MatchedGeometry>(tree);
    // Three cells but one match: just the selected cell carries the thumb.
    ASSERT_EQ(geometry.size(), 1u);
    EXPECT_EQ(geometry[0]->id, "thumb");
    EXPECT_EQ(geometry[0]->space, fixture.picker.thumbNamespace());
    EXPECT_TRUE(geometry[0]->isSource);
    // Two pickers need different namespaces, or the thumb of one could be matched with the thumb
    // of the other.
    EXPECT_NE(PickerFixture("A").picker.thumbNamespace(), fixture.picker.thumbNamespace());

    const auto traits = nodesOf<nodes::Accessibility>(tree);
    ASSERT_EQ(traits.size(), 1u);
    EXPECT_EQ(traits[0]->addedTraits, AccessibilityTraits::isSelected);

    const auto texts = textsOf(tree);
    ASSERT_EQ(texts.size(), 3u);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].font, Font::tovrinFootnote.withWeight(FontWeight::semibold));
        // Index 1 is "B", the selected option; its text takes the ink colour meant for the accent
        // behind it.
        EXPECT_EQ(texts[i].color, i == 1 ? Palette::accentInk : Palette::text2);
    }
    const auto paddings = nodesOf<nodes::Padding>(tree);
    // One padding goes around the track, and each of the three cells adds a vertical and a
    // horizontal one: 1 + 3 × 2 = 7. Indices 1 and 2 belong to the first cell.
    ASSERT_EQ(paddings.size(), 7u);
    EXPECT_EQ(paddings[0]->insets, EdgeInsets::all(3));
    EXPECT_EQ(paddings[1]->insets, (EdgeInsets{8, 0, 8, 0}));
    EXPECT_EQ(paddings[2]->insets, (EdgeInsets{0, 16, 0, 16}));
    // Behind the cells a sunken capsule, over them a hairline capsule.
    const auto shapes = nodesOf<nodes::ShapeFill>(tree);
    // The thumb lies deepest, inside a cell, so its accent fill is listed before the two track
    // shapes.
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0]->fill, Palette::accent);
    EXPECT_EQ(shapes[1]->fill, Palette::sunken);
    EXPECT_EQ(shapes[2]->border, (nodes::Border{Palette::line, 1}));
    for (const auto* shape : shapes) {
        EXPECT_EQ(shape->shape, Shape::capsule());
    }
    EXPECT_EQ(nodesOf<nodes::Stack>(tree).at(0)->spacing, 2);

    ASSERT_EQ(laidOut.buttons.size(), 3u);
    // The thumb takes up exactly the frame of the selected cell's button.
    EXPECT_EQ(PickerFixture::thumb(laidOut), laidOut.buttons[1].frame);
}

TEST(PillPicker, TapsSelectOnceWithOneFeedbackAndMoveTheThumb) {
    struct Case {
        // A case gives the starting selection, the index of the tapped cell, the values the
        // binding should receive, the number of feedback events, and the index of the cell over
        // the thumb afterwards.
        std::string selected;
        int tapped;
        std::vector<std::string> written;
        std::size_t feedback;
        std::optional<int> thumbAfter;
    };
    for (const Case& c : {
             // From "B", tapping cell 2 writes "C" once, plays one feedback and moves the thumb to
             // cell 2.
             Case{"B", 2, {"C"}, 1, 2},
             Case{"B", 1, {}, 0, 1}, // the selected option: nothing happens
             Case{"A", 0, {}, 0, 0},
             Case{"Z", 0, {"A"}, 1, 0}, // a selection outside the options has no thumb
         }) {
        SCOPED_TRACE(c.selected + " tapping " + std::to_string(c.tapped));
        PickerFixture fixture(c.selected);
        const LayoutResult before = fixture.show();
        if (c.selected == "Z") {
            // With no cell selected, the thumb, its geometry and the selected trait are all
            // missing.
            EXPECT_FALSE(PickerFixture::thumb(before));
            EXPECT_TRUE(nodesOf<nodes::MatchedGeometry>(fixture.shown).empty());
            EXPECT_TRUE(nodesOf<nodes::Accessibility>(fixture.shown).empty());
        }
        // The tap works on the layout from before and changes the fixture's selection through the
        // binding; the thumb and the feedback follow with the next show.
        ASSERT_TRUE(
            tap(before, before.buttons.at(static_cast<std::size_t>(c.tapped)).frame.center()));
        const LayoutResult after = fixture.show();

        ASSERT_EQ(fixture.writes.size(), c.written.size());
        for (std::size_t i = 0; i < c.written.size(); ++i) {
            EXPECT_EQ(fixture.writes[i].first, c.written[i]);
            // The write happened while the scope motion was current, so the change of selection is
            // an animated one.
            EXPECT_EQ(fixture.writes[i].second, Motion::scope);
        }
        // The observer has seen two trees by now, so a changed trigger counts once and an
        // unchanged one not at all.
        EXPECT_EQ(fixture.feedback.events().size(), c.feedback);
        // Stops the test before the dereference below if a case has no expected thumb.
        ASSERT_TRUE(c.thumbAfter);
        EXPECT_EQ(PickerFixture::thumb(after),
                  after.buttons.at(static_cast<std::size_t>(*c.thumbAfter)).frame);
        // Outside a tap's animation there is none.
        EXPECT_FALSE(currentAnimation());
    }
}

TEST(PillPicker, TapsReachACellOnlyInsideItsCapsule) {
    PickerFixture fixture("A");
    const LayoutResult laidOut = fixture.show();
    const Rect cell = laidOut.buttons.at(2).frame;
    // buttonAt returns a pointer into the layout's own list, so comparing addresses proves which
    // cell was hit.
    EXPECT_EQ(buttonAt(laidOut, cell.center()), &laidOut.buttons[2]);
    // The corner of the cell's frame lies outside its capsule; the track's padding is no cell.
    EXPECT_EQ(buttonAt(laidOut, {cell.x + 0.5, cell.y + 0.5}), nullptr);
    // One point in from the track's edge is still within its 3-point padding, so no button is hit
    // and the tap reports false.
    EXPECT_FALSE(tap(laidOut, {laidOut.frames.front().frame.x + 1, cell.center().y}));
    EXPECT_TRUE(fixture.writes.empty());
}

} // namespace
} // namespace tovrin::ui
