// The widget views as trees: texts, fonts, colours and constants per family, with and without data.
#include "tovrin/ui/font_library.hpp"
#include "tovrin/ui/palette.hpp"
#include "tovrin/ui/view_query.hpp"
#include "tovrin/widgets/play_control_view.hpp"
#include "tovrin/widgets/player_widget_view.hpp"
#include "tovrin/widgets/server_widget_view.hpp"
#include "tovrin/widgets/widget_canvas.hpp"
#include "tovrin/widgets/widget_content.hpp"

#include <gtest/gtest.h>

namespace tovrin::widgets {
namespace {

using namespace tovrin::ui;
using enum WidgetFamily;

// Loads the faces on the first call and keeps the library for the rest of the process, so the
// layout tests share one copy.
const FontLibrary& fonts() {
    static const FontLibrary library = *FontLibrary::load(FontLibrary::defaultFaceFolder());
    return library;
}

// Keeps the order and the repeats that textsOf yields. Comparing the result with a list therefore
// pins the sequence and number of texts as well as their wording: a card that shows "—" twice must
// list it twice.
std::vector<std::string> wordsOf(const View& view) {
    std::vector<std::string> words;
    for (const TextFacts& text : textsOf(view)) {
        words.push_back(text.text);
    }
    return words;
}

// Returns the first text whose words match exactly. A miss is recorded as a non-fatal failure and
// the first text is handed back, so the caller's remaining checks still run, against the wrong
// text. That fallback needs a non-empty list.
TextFacts textNamed(const std::vector<TextFacts>& texts, std::string_view words) {
    for (const TextFacts& text : texts) {
        if (text.text == words) {
            return text;
        }
    }
    ADD_FAILURE() << "no text \"" << words << "\"";
    return texts.front();
}

// Builds an entry whose status did arrive. An empty `online` means a status without a count, which
// differs from `noStatus`: the maximum, version and address are still there. Pass std::nullopt as
// the version to leave it out, because omitting the argument gives "1.21.50".
ServerEntry server(std::optional<std::int64_t> online, std::optional<std::int64_t> maxPlayers,
                   std::optional<std::string> version = "1.21.50") {
    NetworkStatus status;
    status.online = online;
    status.maxPlayers = maxPlayers;
    status.version = std::move(version);
    status.address = "play.example.net";
    status.port = 19132;
    return {now(), status};
}

// An entry with no status at all, so a view has neither figures nor an address of its own to show.
const ServerEntry noStatus{now(), std::nullopt};

// Each view gets "host.example" as its host. The medium card shows that host only when there is no
// status; otherwise the status's own "play.example.net" is expected.
TEST(ServerWidgetView, TextsOfEveryFamilyWithAndWithoutStatus) {
    struct Case {
        const char* what;
        ServerEntry entry;
        WidgetFamily family;
        std::vector<std::string> texts;
    };
    // A missing count reads "—" while a count of 0 reads "0", so the two stay distinguishable. The
    // 1234 of 500 case shows that a count above the maximum is printed as it is, without clamping
    // or digit grouping.
    const std::vector<Case> cases{
        {"small", server(37, 100), systemSmall, {"TOVRIN", "37", "online now"}},
        {"medium with version",
         server(1234, 500),
         systemMedium,
         {"TOVRIN", "1.21.50", "1234", "online now", "play.example.net"}},
        {"medium without version",
         server(37, 100, std::nullopt),
         systemMedium,
         {"TOVRIN", "37", "online now", "play.example.net"}},
        {"medium without status",
         noStatus,
         systemMedium,
         {"TOVRIN", "—", "online now", "host.example"}},
        {"small without status", noStatus, systemSmall, {"TOVRIN", "—", "online now"}},
        {"small, unreachable",
         server(std::nullopt, 100),
         systemSmall,
         {"TOVRIN", "—", "online now"}},
        {"rectangular", server(0, 100), accessoryRectangular, {"Tovrin", "0 online"}},
        {"rectangular without status", noStatus, accessoryRectangular, {"Tovrin", "— online"}},
        {"inline", server(37, 100), accessoryInline, {"Tovrin · 37 online"}},
        {"inline without status", noStatus, accessoryInline, {"Tovrin · — online"}},
        {"circular", server(37, 100), accessoryCircular, {"37", "T"}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(wordsOf(ServerWidgetView(test.entry, test.family, "host.example")), test.texts)
            << test.what;
    }
}

// Small and medium cards must style their shared texts alike, so the title, count and caption are
// checked in both. The version and address appear only on the medium card and are checked once,
// after the loop.
TEST(ServerWidgetView, CardFontsColoursAndTheCountsConstants) {
    for (const WidgetFamily family : {systemSmall, systemMedium}) {
        const auto texts = textsOf(ServerWidgetView(server(37, 100), family));
        const TextFacts title = textNamed(texts, "TOVRIN");
        EXPECT_EQ(title.font, Font::system(TextStyle::caption).withWeight(FontWeight::heavy));
        EXPECT_EQ(title.color, Palette::accent);
        const TextFacts count = textNamed(texts, "37");
        EXPECT_EQ(count.font, Font::system(44, FontWeight::bold, FontDesign::monospaced));
        EXPECT_EQ(count.color, Palette::text);
        // With the 44-point font this factor allows shrinking down to 44 × 0.6 = 26.4 points. The
        // layout test further down relies on the same two numbers.
        EXPECT_DOUBLE_EQ(count.minimumScaleFactor, 0.6);
        // Compared as an optional on purpose: an unset transition would also fail here, whereas a
        // plain test for false could not tell "counts up" from "no transition".
        EXPECT_EQ(count.numericTransitionCountsDown, std::optional<bool>(false));
        const TextFacts caption = textNamed(texts, "online now");
        EXPECT_TRUE(caption.localizable);
        EXPECT_EQ(caption.font, Font::system(TextStyle::caption));
        EXPECT_EQ(caption.color, Palette::text2);
    }
    const auto medium = textsOf(ServerWidgetView(server(37, 100), systemMedium));
    EXPECT_EQ(textNamed(medium, "1.21.50").font,
              Font::system(TextStyle::caption2).monospacedDigit());
    EXPECT_EQ(textNamed(medium, "1.21.50").color, Palette::text3);
    EXPECT_EQ(textNamed(medium, "play.example.net").font,
              Font::system(TextStyle::caption, FontDesign::monospaced));
    EXPECT_EQ(textNamed(medium, "play.example.net").color, Palette::text3);
    // Accessories set no colours: the host tints them.
    for (const WidgetFamily family : {accessoryCircular, accessoryRectangular, accessoryInline}) {
        for (const TextFacts& text : textsOf(ServerWidgetView(server(37, 100), family))) {
            EXPECT_EQ(text.color, system_color::primary) << text.text;
        }
    }
}

// The dot depends on whether a count is known, not on its size: 0 players still gives the `win`
// colour, and a missing count gives `text3`. The gauge takes a missing count as 0 and a missing or
// zero maximum as 1, so its range is never empty.
TEST(ServerWidgetView, DotAndGaugeFollowTheFigures) {
    struct Case {
        const char* what;
        ServerEntry entry;
        Color dot;
        double value;
        double maximum;
    };
    // The value is not clamped to the maximum: 5 of 1 stays value 5 with maximum 1. An unreachable
    // server keeps its known maximum, giving 0 of 100, while an entry without status falls back to
    // 0 of 1.
    const std::vector<Case> cases{
        {"0 of 100 is reachable", server(0, 100), Palette::win, 0, 100},
        {"no maximum", server(5, std::nullopt), Palette::win, 5, 1},
        {"maximum 0", server(5, 0), Palette::win, 5, 1},
        {"maximum 1, above it: full", server(5, 1), Palette::win, 5, 1},
        {"unreachable", server(std::nullopt, 100), Palette::text3, 0, 100},
        {"no status", noStatus, Palette::text3, 0, 1},
    };
    for (const Case& test : cases) {
        const ServerWidgetView card(test.entry, systemSmall);
        EXPECT_EQ(card.dotColor(), test.dot) << test.what;
        // nodesOf returns pointers into the tree, so the tree is held in a named View that
        // outlives them. The same goes for `circular` below.
        const View view = card;
        const auto dots = nodesOf<nodes::ShapeFill>(view);
        // Must stop the test when nothing is filled, since the next lines read the first element.
        // Only that first filled shape is taken as the dot.
        ASSERT_FALSE(dots.empty()) << test.what;
        EXPECT_EQ(dots.front()->shape, Shape::circle());
        EXPECT_EQ(dots.front()->fill, std::optional<Color>(test.dot)) << test.what;
        const View circular = ServerWidgetView(test.entry, accessoryCircular);
        const auto gauges = nodesOf<nodes::Gauge>(circular);
        ASSERT_EQ(gauges.size(), 1u) << test.what;
        EXPECT_EQ(gauges[0]->value, test.value) << test.what;
        EXPECT_EQ(gauges[0]->minimum, 0) << test.what;
        EXPECT_EQ(gauges[0]->maximum, test.maximum) << test.what;
    }
}

TEST(ServerWidgetView, MediumHeaderEndsWithTheSpacerWithoutAVersion) {
    // The trees the rows point into.
    std::vector<View> views;
    // Builds a medium card and returns its horizontal stacks in the order nodesOf finds them. The
    // tree is stored in `views` first, because the returned pointers would dangle if it died with
    // this call.
    const auto rows = [&](const ServerEntry& entry) {
        std::vector<const nodes::Stack*> horizontal;
        views.push_back(ServerWidgetView(entry, systemMedium));
        for (const auto* stack : nodesOf<nodes::Stack>(views.back())) {
            if (stack->axis == nodes::StackAxis::horizontal) {
                horizontal.push_back(stack);
            }
        }
        return horizontal;
    };
    // The checks on this card are finished before the second call to `rows` grows `views`, so they
    // do not depend on the first tree staying in place when the vector reallocates.
    const auto without = rows(server(37, 100, std::nullopt));
    ASSERT_EQ(without.size(), 1u);
    EXPECT_EQ(without[0]->spacing, std::optional<double>(6));
    // Without a version the spacer is the last child, so no empty text is left behind in the
    // header. With a version, the text takes that last position.
    EXPECT_TRUE(std::holds_alternative<nodes::Spacer>(without[0]->children.back().node().kind));
    const auto with = rows(server(37, 100));
    EXPECT_EQ(textsOf(with[0]->children.back()).front().text, "1.21.50");
}

/// Every frame of a laid-out widget lies within the canvas less its content margins.
void expectInsideMargins(const LayoutResult& laidOut, WidgetFamily family, const char* what) {
    const WidgetMetrics metrics = canvasOf(family);
    // Tolerance for rounding in the layout arithmetic. With a margin of 16, say, a frame starting
    // at 15.995 still passes and one starting at 15.98 does not.
    const double slack = 0.01;
    for (const PlacedFrame& placed : laidOut.frames) {
        EXPECT_GE(placed.frame.y, metrics.contentMargins.top - slack) << what;
        EXPECT_LE(placed.frame.y + placed.frame.height,
                  metrics.size.height - metrics.contentMargins.bottom + slack)
            << what;
        EXPECT_GE(placed.frame.x, metrics.contentMargins.leading - slack) << what;
        EXPECT_LE(placed.frame.x + placed.frame.width,
                  metrics.size.width - metrics.contentMargins.trailing + slack)
            << what;
    }
}

TEST(ServerWidgetView, CardsFitTheirFamilyAndFiveDigitsShrinkInsteadOfBeingCut) {
    Environment environment;
    for (const WidgetFamily family : {systemSmall, systemMedium}) {
        // 37 is the ordinary case; 12345 is wide enough to need the scale factor on the small
        // card, as the second half of the test confirms.
        for (const std::int64_t online : {37, 12345}) {
            const LayoutResult laidOut = layoutContent(
                ServerWidget::content(server(online, 100), family), family, environment, fonts());
            // The label is a temporary string, which lives until the end of this full expression.
            // Its c_str() therefore stays valid throughout the call.
            expectInsideMargins(
                laidOut, family,
                (std::string(familyName(family)) + " " + std::to_string(online)).c_str());
        }
    }
    const LayoutResult small = layoutContent(ServerWidget::content(server(12345, 100), systemSmall),
                                             systemSmall, environment, fonts());
    // Guards against an empty pass: if no text command carried "12345", the checks inside the loop
    // would never run and the test would succeed without having looked at anything.
    bool found = false;
    for (const draw::Command& command : small.commands) {
        // `run.text` holds the whole string and identifies the command, while `lines` holds what
        // is drawn. Comparing the two is what reveals a truncated count; a single line also rules
        // out wrapping.
        if (const auto* text = std::get_if<draw::Text>(&command);
            text && text->run.text == "12345") {
            found = true;
            ASSERT_EQ(text->lines.size(), 1u);
            EXPECT_EQ(text->lines[0].text, "12345"); // not cut
            // Strictly below 44 proves that the count really shrank. The lower bound is 44 × 0.6 =
            // 26.4, less a tiny allowance for floating-point error.
            EXPECT_LT(text->run.font.size, 44);
            EXPECT_GE(text->run.font.size, 44 * 0.6 - 1e-9);
        }
    }
    EXPECT_TRUE(found);
}

// Name and rank colour are fixed, and the colour test depends on "#FF5555". Elo and place can be
// absent, but wins and losses are plain numbers, so a profile without games shows "0W 0L" and not
// a dash.
PlayerProfile profile(std::optional<std::int64_t> elo, std::optional<std::int64_t> place,
                      std::int64_t wins, std::int64_t losses) {
    PlayerProfile made;
    made.player.name = "Steve";
    made.player.rank.color = "#FF5555";
    made.ranked.elo = elo;
    made.ranked.place = place;
    made.ranked.wins = wins;
    made.ranked.losses = losses;
    return made;
}

// A uniform 8 by 8 image with four bytes per pixel, 256 bytes in all. The buffer length has to
// match width × height × 4; the pixel values themselves are not checked by these tests.
std::shared_ptr<const ImageBuffer> head() {
    auto pixels = std::make_shared<ImageBuffer>();
    pixels->width = pixels->height = 8;
    pixels->rgba.assign(8 * 8 * 4, 200);
    return pixels;
}

TEST(PlayerWidgetView, CardAndRectangularTexts) {
    struct Case {
        const char* what;
        PlayerEntry entry;
        std::vector<std::string> card;
        std::vector<std::string> rectangular;
    };
    // The record row depends on the profile, not on its figures: "no Elo" still lists "0W 0L",
    // while the placeholder, which has no profile, drops the row and keeps three texts. The
    // rectangular form is the same for both.
    const std::vector<Case> cases{
        {"full profile",
         {now(), "Steve", profile(1480, 12, 30, 9), head()},
         {"Steve", "1480", "#12", "30W 9L"},
         {"Steve", "Elo 1480 · #12"}},
        {"Elo without a place",
         {now(), "Steve", profile(1480, std::nullopt, 30, 9), nullptr},
         {"Steve", "1480", "—", "30W 9L"},
         {"Steve", "Elo 1480 · #—"}},
        {"no Elo",
         {now(), "Steve", profile(std::nullopt, std::nullopt, 0, 0), nullptr},
         {"Steve", "—", "—", "0W 0L"},
         {"Steve", "Elo — · #—"}},
        {"placeholder",
         {now(), "Steve", std::nullopt, nullptr},
         {"Steve", "—", "—"},
         {"Steve", "Elo — · #—"}},
    };
    for (const Case& test : cases) {
        // Both system families must give the same texts, so one expected list serves small and
        // medium.
        for (const WidgetFamily family : {systemSmall, systemMedium}) {
            EXPECT_EQ(wordsOf(PlayerWidgetView(test.entry, family)), test.card) << test.what;
        }
        EXPECT_EQ(wordsOf(PlayerWidgetView(test.entry, accessoryRectangular)), test.rectangular)
            << test.what;
    }
}

TEST(PlayerWidgetView, CardFontsAndColours) {
    const auto texts =
        textsOf(PlayerWidgetView({now(), "Steve", profile(1480, 12, 30, 9), {}}, systemSmall));
    const TextFacts name = textNamed(texts, "Steve");
    // The tint of the profile's rank colour "#FF5555".
    EXPECT_EQ(name.color, Color::rankDerived(0xFF5555));
    EXPECT_EQ(name.font, Font::system(TextStyle::subheadline).withWeight(FontWeight::bold));
    EXPECT_EQ(name.lineLimit, std::optional<int>(1));
    const TextFacts elo = textNamed(texts, "1480");
    EXPECT_EQ(elo.color, Palette::accent);
    EXPECT_EQ(elo.font, Font::system(34, FontWeight::bold, FontDesign::monospaced));
    for (const char* row : {"#12", "30W 9L"}) {
        EXPECT_EQ(textNamed(texts, row).color, Palette::text2);
        EXPECT_EQ(textNamed(texts, row).font, Font::system(TextStyle::caption).monospacedDigit());
    }
    // Without a profile there is no rank colour to derive a tint from, so the name falls back to
    // the ordinary text colour.
    const auto placeholder = textsOf(PlayerWidgetView({now(), "Steve", {}, {}}, systemMedium));
    EXPECT_EQ(textNamed(placeholder, "Steve").color, Palette::text);
}

TEST(PlayerWidgetView, HeadIsSharpClippedAndOnlyThereWhenDownloaded) {
    // The profile is left out here, which shows that the head is displayed on its own account and
    // does not wait for a profile.
    const View with = PlayerWidgetView({now(), "Steve", std::nullopt, head()}, systemSmall);
    const auto images = nodesOf<nodes::ImageElement>(with);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_TRUE(images[0]->image.isResizable());
    // The 8-pixel head is enlarged to 28 points. Without interpolation its pixels keep hard edges
    // instead of blurring into each other.
    EXPECT_EQ(images[0]->image.interpolationQuality(), Interpolation::none);
    const auto frames = nodesOf<nodes::FixedFrame>(with);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->width, std::optional<double>(28));
    EXPECT_EQ(frames[0]->height, std::optional<double>(28));
    const auto clips = nodesOf<nodes::ClipShape>(with);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0]->shape, Shape::roundedRectangle(5, CornerStyle::continuous));

    // With no head the clip has to disappear along with the image, so no empty rounded box remains
    // in the card.
    const View without = PlayerWidgetView({now(), "Steve", std::nullopt, nullptr}, systemSmall);
    EXPECT_TRUE(nodesOf<nodes::ImageElement>(without).empty());
    EXPECT_TRUE(nodesOf<nodes::ClipShape>(without).empty());
}

TEST(PlayerWidgetView, AnEmptyNameShowsOnlyTheEditPromptInEveryFamily) {
    // Taking the families from the descriptor means that one added there later is covered without
    // touching this test.
    for (const WidgetFamily family : PlayerWidget::descriptor().families) {
        // A head is passed although the name is empty, so the test shows that the prompt replaces
        // the whole view and is not merely added to it.
        const auto texts = textsOf(PlayerWidgetView({now(), "", std::nullopt, head()}, family));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Edit the widget and enter a player name.");
        EXPECT_TRUE(texts[0].localizable);
        EXPECT_EQ(texts[0].font, Font::system(TextStyle::caption));
        EXPECT_EQ(texts[0].color, Palette::text2);
        const View prompt = PlayerWidgetView({now(), "", {}, head()}, family);
        EXPECT_TRUE(nodesOf<nodes::ImageElement>(prompt).empty());
    }
}

TEST(WidgetContent, EveryFamilyFillsTheContainerWithTheBackgroundAndSetsItsLink) {
    for (const WidgetFamily family : ServerWidget::descriptor().families) {
        // Uses the entry without status, so the background and home link are shown not to depend
        // on data having arrived.
        const View content = ServerWidget::content(noStatus, family);
        const auto backgrounds = nodesOf<nodes::ContainerBackground>(content);
        ASSERT_EQ(backgrounds.size(), 1u);
        EXPECT_EQ(backgrounds[0]->color, Palette::background);
        const auto links = nodesOf<nodes::WidgetURL>(content);
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0]->url, "tovrinmc://home");
    }
    for (const WidgetFamily family : PlayerWidget::descriptor().families) {
        // The space in the name must be percent-encoded in the link: "Pixel Knight" becomes
        // "Pixel%20Knight".
        const View linked = PlayerWidget::content({now(), "Pixel Knight", {}, {}}, family);
        EXPECT_EQ(nodesOf<nodes::ContainerBackground>(linked).front()->color, Palette::background);
        ASSERT_EQ(nodesOf<nodes::WidgetURL>(linked).size(), 1u);
        EXPECT_EQ(nodesOf<nodes::WidgetURL>(linked)[0]->url, "tovrinmc://player/Pixel%20Knight");
        // An empty name leaves no player to link to, so the link is left out entirely, while the
        // background must still be set.
        const View unconfigured = PlayerWidget::content({now(), "", {}, {}}, family);
        EXPECT_EQ(nodesOf<nodes::ContainerBackground>(unconfigured).size(), 1u);
        EXPECT_TRUE(nodesOf<nodes::WidgetURL>(unconfigured).empty());
    }
}

TEST(PlayControlView, TheButtonIsLabelledAndPressingItOpensTheGame) {
    // The callback holds this vector by reference, so it has to be declared before the control and
    // outlive the press.
    std::vector<std::string> opened;
    const View control =
        PlayControl::content([&](const OpenURLResult& result) { opened.push_back(result.url); });
    EXPECT_EQ(wordsOf(control), std::vector<std::string>{"Play Tovrin"});
    const auto images = nodesOf<nodes::ImageElement>(control);
    ASSERT_EQ(images.size(), 1u);
    // std::get throws if the image comes from any other kind of source, which also fails the test.
    EXPECT_EQ(std::get<Image::System>(images[0]->image.source()).name, "play.fill");
    const auto buttons = nodesOf<nodes::Button>(control);
    ASSERT_EQ(buttons.size(), 1u);
    buttons[0]->action();
    // Requires exactly one URL, so neither building the control nor a single press may report an
    // extra one. Comparing with OpenTovrin::perform() keeps the button and that action on the same
    // destination.
    EXPECT_EQ(opened, std::vector<std::string>{OpenTovrin::perform().url});
}

} // namespace
} // namespace tovrin::widgets
