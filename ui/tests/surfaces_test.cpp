/*
 * Checks the kit's shared surfaces: phases and load states, looked-up texts, cards, column width,
 * glass and symbols. Many views are tested twice, first as a node tree through nodesOf and
 * textsOf, then as the draw commands that layout makes of them, and some are also rendered to PNG.
 * The language is process-wide state spread over an environment variable, the C locale and
 * StringTable, so StringTable has to be told after the other two change. Tests that move to
 * another language or catalogue folder put English and the default folder back at their end.
 */
#include "support/kit_fixtures.hpp"
#include "support/temporary_folder.hpp"
#include "tovrin/ui/copy.hpp"
#include "tovrin/ui/interaction.hpp"
#include "tovrin/ui/load_state.hpp"
#include "tovrin/ui/palette.hpp"
#include "tovrin/ui/png_svg_renderer.hpp"
#include "tovrin/ui/strings.hpp"
#include "tovrin/ui/symbols.hpp"
#include "tovrin/ui/view_query.hpp"

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace tovrin::ui {
namespace {

using testing::commandsOf;
using testing::fonts;

/// Runs the process in `language` (LANGUAGE under the C.UTF-8 locale), as a user's session would.
void useLanguage(const char* language) {
    // The last argument replaces a value that is already set.
    setenv("LANGUAGE", language, 1);
    // The locale has to be something other than plain "C", or LANGUAGE would be ignored. A failed
    // assertion leaves just this helper, not the calling test.
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    // Comes last, so that the table sees the new variable and the new locale.
    StringTable::languageChanged();
}

TEST(Phase, HasAValueOnlyWhenLoaded) {
    // Loading and failed both give an empty value, so the value alone cannot tell the two apart.
    EXPECT_EQ(Phase<int>::loaded(7).value(), 7);
    EXPECT_EQ(Phase<int>::loading().value(), std::nullopt);
    EXPECT_EQ(Phase<int>::failed(APIError::cancelled()).value(), std::nullopt);
}

TEST(LoadState, ShowsALargeSpinnerInABoxAtLeast240HighAcrossTheWidth) {
    // The content builder must not run while loading: its text would show up in the check for
    // texts below.
    const View spinner = LoadState<int>(
        Phase<int>::loading(), [] {}, [](int) { return Text::verbatim("x"); });
    const auto progress = nodesOf<nodes::Progress>(spinner);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0]->size, ControlSize::large);
    EXPECT_TRUE(textsOf(spinner).empty());
    const LayoutResult laidOut = layout(spinner, {390, 600}, {}, fonts());
    // The box takes the full 390 points of width but only its minimum height, and is centred: (600
    // - 240) / 2 = 180.
    EXPECT_EQ(laidOut.frames.front().frame, (Rect{0, 180, 390, 240}));
    // The spinner is drawn as lines, so their presence shows that it was not left as an empty box.
    EXPECT_FALSE(commandsOf<draw::Line>(laidOut).empty());
}

TEST(LoadState, ShowsEachFailureWithItsTitleSymbolMessageAndButton) {
    struct Case {
        APIError error;
        std::string title;
        std::string symbol;
        std::string description;
        bool retries;
    };
    // A 404 is the one failure here with its own title and no button, as asking again would not
    // help. A server message takes the place of "HTTP 404", while a decoding failure hides its
    // detail behind a general sentence. Cancelling is shown like the other failures that can be
    // retried.
    for (const Case& c : {
             Case{APIError::status(404), "Not found", "questionmark.circle", "HTTP 404", false},
             Case{APIError::status(404, "No such player"), "Not found", "questionmark.circle",
                  "No such player", false},
             Case{APIError::status(500), "Couldn't load", "wifi.exclamationmark", "HTTP 500", true},
             Case{APIError::transport("Could not connect to the server"), "Couldn't load",
                  "wifi.exclamationmark", "Could not connect to the server", true},
             Case{APIError::decoding("players[0].rank: missing"), "Couldn't load",
                  "wifi.exclamationmark", "Unexpected response from the server", true},
             Case{APIError::cancelled(), "Couldn't load", "wifi.exclamationmark", "Cancelled",
                  true},
         }) {
        SCOPED_TRACE(c.description);
        int retried = 0;
        // The retry action captures the counter by reference, so taps on the laid-out result can
        // be counted here.
        const View failure = LoadState<int>(
            Phase<int>::failed(c.error), [&] { ++retried; },
            [](int) { return Text::verbatim("content"); });
        const auto unavailable = nodesOf<nodes::ContentUnavailable>(failure);
        ASSERT_EQ(unavailable.size(), 1u);
        // This is the key with its straight apostrophe. The catalogue's text takes its place only
        // at layout.
        EXPECT_EQ(unavailable[0]->titleKey, c.title);
        EXPECT_EQ(unavailable[0]->systemImage, c.symbol);
        const auto texts = textsOf(failure);
        // The title is not among these texts: the first is the description and the second, if
        // there is one, the button's label.
        ASSERT_EQ(texts.size(), c.retries ? 2u : 1u);
        EXPECT_EQ(texts[0].text, c.description);
        // The description may come from the server, so it is shown as it stands and not used as a
        // key.
        EXPECT_FALSE(texts[0].localizable);
        EXPECT_EQ(nodesOf<nodes::FlexibleFrame>(failure).at(0)->limits.minHeight, 240);
        // Unlike the spinner, a failure sets no maximum width, so it keeps to its content and
        // stays narrower than the 390 points offered.
        EXPECT_EQ(nodesOf<nodes::FlexibleFrame>(failure).at(0)->limits.maxWidth, std::nullopt);

        const LayoutResult laidOut = layout(failure, {390, 700}, {}, fonts());
        EXPECT_GE(laidOut.frames.front().frame.height, 240);
        EXPECT_LT(laidOut.frames.front().frame.width, 390);
        // The symbol comes from the kit's vector set.
        EXPECT_FALSE(commandsOf<draw::Path>(laidOut).empty());
        // The button is missing altogether when a retry makes no sense, not just disabled.
        ASSERT_EQ(laidOut.buttons.size(), c.retries ? 1u : 0u);
        if (c.retries) {
            EXPECT_EQ(texts[1].text, "Try again");
            EXPECT_TRUE(texts[1].localizable);
            const Point button = laidOut.buttons[0].frame.center();
            // The same layout is tapped twice: a tap reports that it hit a button, runs the
            // action, and leaves the button usable.
            EXPECT_TRUE(tap(laidOut, button));
            EXPECT_TRUE(tap(laidOut, button));
            EXPECT_EQ(retried, 2);
            // With a finger down on it, the bordered button's label fades.
            const LayoutResult pressed = layoutPressed(failure, {390, 700}, {}, fonts(), button);
            // The label is the last text drawn, so back() finds it in both layouts.
            EXPECT_EQ(commandsOf<draw::Text>(laidOut).back()->color.alpha, 1);
            EXPECT_EQ(commandsOf<draw::Text>(pressed).back()->color.alpha, 0.5);
            // Laying out the pressed look must not run the action, so the count stays at 2.
            EXPECT_EQ(retried, 2);
        }
    }
}

TEST(LoadState, ShowsTheContentOfALoadedValueUnchanged) {
    const View content = Text::verbatim("1287");
    int asked = 0;
    const View loaded = LoadState<int>(
        Phase<int>::loaded(1287), [] {},
        [&](int value) {
            asked = value;
            return content;
        });
    // The content comes back as the very same view, without a wrapper, so the minimum height of
    // the other two phases does not apply to it.
    EXPECT_TRUE(loaded.isSame(content));
    // Shows that the builder received the phase's value.
    EXPECT_EQ(asked, 1287);
}

TEST(Copy, LooksUpTheWebTableAndFillsNamedPlaceholders) {
    useLanguage("en");
    struct Case {
        std::string key;
        std::map<std::string, Description> arguments;
        std::string expected;
    };
    // A key that is in no table serves as its own template. Names must match exactly in case, a
    // placeholder without an argument stays as written, and a repeated one is filled each time. An
    // inserted value is not scanned again: the argument "{name}" comes out as "{name}" instead of
    // being replaced without end.
    for (const Case& c : {
             Case{"Hello {name}", {{"name", "Steve"}}, "Hello Steve"},
             Case{"Hello {Name}", {{"name", "Steve"}}, "Hello {Name}"},
             Case{"{name} vs {name}", {{"name", "Steve"}}, "Steve vs Steve"},
             Case{"{n} online, {m} queued", {{"n", 1287}, {"m", -3}}, "1287 online, -3 queued"},
             Case{"Ratio {r}", {{"r", 2.5}}, "Ratio 2.5"},
             Case{"Left {open}", {}, "Left {open}"},
             Case{"web.playersOnline",
                  {{"count", 42}, {"server", "play.tovrin.example"}},
                  "42 players online on play.tovrin.example"},
             Case{"web.signedInAs", {{"name", "{name}"}}, "Signed in as {name}"},
         }) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Copy::text(c.key, c.arguments), c.expected);
    }
}

TEST(StringTables, LocalisableTextsAreLookedUpWhenLaidOutWithTheKeyAsFallback) {
    EXPECT_EQ(StringTable::domain(""), "tovrin");
    EXPECT_EQ(StringTable::domain(StringTable::web), "tovrin-web");

    const View title = Text::localized("Couldn't load");
    const View web = Text::localized("web.openInBrowser", "Web");
    const View unknown = Text::localized("No such key");
    const View verbatim = Text::verbatim("Couldn't load");
    // The four cover a text from the main table, one from the web table, a key that is in neither,
    // and a verbatim text that happens to equal a key.
    const View column = VStack({title, web, unknown, verbatim});
    // Lays the same views out anew on each call, so the texts reflect the language at layout time
    // and not the one at construction.
    const auto shown = [&] {
        std::vector<std::string> lines;
        const LayoutResult laidOut = layout(column, {400, 400}, {}, fonts());
        for (const auto* text : commandsOf<draw::Text>(laidOut)) {
            lines.push_back(text->run.text);
        }
        return lines;
    };
    useLanguage("en");
    // The key has a straight apostrophe and the catalogue's text a curly one, so a found text can
    // be told apart from the key used as a fallback.
    EXPECT_EQ(StringTable::lookup("Couldn't load"), "Couldn’t load");
    EXPECT_EQ(shown(), (std::vector<std::string>{"Couldn’t load", "Open in your browser",
                                                 "No such key", "Couldn't load"}));
    // A language without catalogues of its own shows the English texts.
    useLanguage("xx");
    // The result equals the one for English, and the verbatim text keeps its straight apostrophe
    // in both.
    EXPECT_EQ(shown(), (std::vector<std::string>{"Couldn’t load", "Open in your browser",
                                                 "No such key", "Couldn't load"}));
    // Later tests in this process would otherwise run in the unknown language.
    useLanguage("en");
}

TEST(StringTables, EveryLocaleWithoutACatalogueOfItsOwnShowsTheEnglishTexts) {
    struct Case {
        const char* messages; ///< the LC_MESSAGES locale; the others stay "C", as in the host
        const char* language; ///< LANGUAGE, or unset
    };
    for (const Case& c : {
             Case{"C", nullptr},
             Case{"POSIX", nullptr},
             Case{"C.UTF-8", nullptr},
             // LANGUAGE counts only outside the C and POSIX locales.
             Case{"C", "de"},
             Case{"POSIX", "de_DE:fr"},
             // Languages without catalogues.
             Case{"C.UTF-8", "de"},
             Case{"C.UTF-8", "de_DE:fr"},
             // English itself, and a list that reaches it.
             Case{"C.UTF-8", "en"},
             Case{"C.UTF-8", "de:en"},
         }) {
        SCOPED_TRACE(std::string(c.messages) + ", LANGUAGE " + (c.language ? c.language : "unset"));
        // An unset variable and one that is set are different cases, so a value left by the
        // previous round has to be removed explicitly.
        if (c.language != nullptr) {
            setenv("LANGUAGE", c.language, 1);
        } else {
            unsetenv("LANGUAGE");
        }
        // The order matters: LC_ALL sets all categories, so setting it second would undo the
        // choice for LC_MESSAGES.
        ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
        ASSERT_NE(std::setlocale(LC_MESSAGES, c.messages), nullptr);
        // Each round changes the locale behind the table's back, and a text remembered from the
        // round before would hide a failed lookup.
        StringTable::languageChanged();

        EXPECT_EQ(StringTable::lookup("Couldn't load"), "Couldn’t load");
        EXPECT_EQ(StringTable::lookup("Try again"), "Try again");
        EXPECT_EQ(Copy::text("web.playersOnline", {{"count", 42}, {"server", "play.tovrin"}}),
                  "42 players online on play.tovrin");
        // A key that no catalogue holds is its own text.
        EXPECT_EQ(StringTable::lookup("No such key"), "No such key");
        // Placeholders are filled even when the key itself has become the text.
        EXPECT_EQ(Copy::text("web.noSuchKey {n}", {{"n", 1}}), "web.noSuchKey 1");
        const LayoutResult laidOut =
            layout(Text::localized("Couldn't load"), {400, 100}, {}, fonts());
        ASSERT_EQ(commandsOf<draw::Text>(laidOut).size(), 1u);
        // Repeats the first lookup through layout, so that views and direct lookups are known to
        // agree.
        EXPECT_EQ(commandsOf<draw::Text>(laidOut)[0]->run.text, "Couldn’t load");
    }
    useLanguage("en");
}

TEST(StringTables, ReadTheEnglishCatalogueInEitherByteOrderAndNothingOfADamagedOne) {
    namespace fs = std::filesystem;
    const fs::path built =
        StringTable::defaultCatalogueFolder() / "en" / "LC_MESSAGES" / "tovrin-web.mo";
    // Reads in binary so that no byte is translated, and takes the whole file through stream
    // iterators. A file that cannot be opened gives an empty string.
    const auto bytesOf = [](const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const std::string catalogue = bytesOf(built);
    // Makes sure the catalogue was really read and is long enough for both cuts below to remove
    // something.
    ASSERT_GT(catalogue.size(), 100u);
    struct Case {
        std::string name;
        std::function<std::optional<std::string>()> file; ///< the English "Web" catalogue, if any
        std::string expected;
    };
    // A .mo file starts with a 28-byte header, so 40 bytes keep the header and lose most of what
    // it points to. Dropping the last 2 bytes leaves the tables whole but the final text
    // unfinished. In both cases the lookup gives the key, as if there were no catalogue.
    for (const Case& c : {
             Case{"as this machine writes it", [&] { return catalogue; }, "Open in your browser"},
             Case{"big-endian", [&] { return bytesOf(TOVRIN_BIG_ENDIAN_WEB_CATALOGUE); },
                  "Open in your browser"},
             Case{"cut inside its tables", [&] { return catalogue.substr(0, 40); },
                  "web.openInBrowser"},
             Case{"cut before its last text ends",
                  [&] { return catalogue.substr(0, catalogue.size() - 2); }, "web.openInBrowser"},
             Case{"a text file", [] { return "msgid \"web.openInBrowser\"\nmsgstr \"Open\"\n"; },
                  "web.openInBrowser"},
             Case{"missing", [] { return std::nullopt; }, "web.openInBrowser"},
         }) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, removed at the end of the round, so no catalogue is left
        // over from the case before.
        const tovrin::testing::TemporaryFolder folder;
        // Without bytes nothing is created, not even the language folder, which is the missing
        // case.
        if (const auto bytes = c.file()) {
            fs::create_directories(folder.path() / "en" / "LC_MESSAGES");
            // The stream is a temporary that closes at the end of the statement, so the bytes are
            // on disk before the lookup.
            std::ofstream(folder.path() / "en" / "LC_MESSAGES" / "tovrin-web.mo", std::ios::binary)
                << *bytes;
        }
        unsetenv("LANGUAGE");
        ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
        // Comes after the file is written and the locale is set, so the first lookup in the new
        // folder meets the final state.
        StringTable::setCatalogueFolder(folder.path());
        EXPECT_EQ(Copy::text("web.openInBrowser", {}), c.expected);
    }
    // The last temporary folder is already gone by now, so the table must not keep pointing at it.
    StringTable::setCatalogueFolder(StringTable::defaultCatalogueFolder());
    useLanguage("en");
}

TEST(Surfaces, PanelPadsTheContentOnASurfaceCardWithAHairline) {
    const View text = Text::verbatim("Ladders").font(Font::tovrinBody);
    const View card = text.panel(12);
    const auto shapes = nodesOf<nodes::ShapeFill>(card);
    // The order is the drawing order: the filled card first, then the hairline.
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0]->shape, Shape::roundedRectangle(14));
    EXPECT_EQ(shapes[0]->fill, Palette::surface);
    EXPECT_EQ(shapes[1]->shape, Shape::roundedRectangle(14));
    EXPECT_EQ(shapes[1]->border, (nodes::Border{Palette::line, 1}));

    Environment light;
    // The light style is set explicitly because an unspecified one resolves as dark, and the
    // colours below are the light ones.
    light.interfaceStyle = InterfaceStyle::light;
    const LayoutResult laidOut = layout(card, {300, 100}, light, fonts());
    const Rect cardFrame = laidOut.frames.front().frame;
    const Rect textFrame = *laidOut.frameOf(text);
    EXPECT_EQ(textFrame.x - cardFrame.x, 12);
    EXPECT_EQ(textFrame.y - cardFrame.y, 12);
    // The far edges come from adding measured text sizes, so they get a tolerance; the near ones
    // are plain offsets.
    EXPECT_NEAR(cardFrame.maxX() - textFrame.maxX(), 12, 1e-9);
    EXPECT_NEAR(cardFrame.maxY() - textFrame.maxY(), 12, 1e-9);
    const auto fills = commandsOf<draw::Fill>(laidOut);
    // The text adds no fill, so the card's is the only one.
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->outline.rect, cardFrame);
    EXPECT_EQ(fills[0]->outline.cornerRadius, 14);
    EXPECT_EQ(fills[0]->color, RGBA::packed(0xFFFFFF));
    const auto strokes = commandsOf<draw::Stroke>(laidOut);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0]->width, 1);
    EXPECT_EQ(strokes[0]->color, RGBA::packed(0x0C120B, 0.09));
    // A stroke is centred on its outline. Moving the outline in by half of the 1-point width keeps
    // the hairline inside the card.
    EXPECT_EQ(strokes[0]->outline.rect.x, cardFrame.x + 0.5);
}

TEST(Surfaces, ReadableWidthCapsAndCentresTheColumn) {
    const View content = Shape::rectangle().fill(Palette::surface);
    const View column = content.readableWidth(600);
    // 1000 points leave 400 beside a column of 600, half on each side, so it starts at 200. A
    // screen of 390 is under the cap and is filled completely.
    for (const auto& [screen, expected] :
         {std::pair{1000.0, Rect{200, 0, 600, 800}}, std::pair{390.0, Rect{0, 0, 390, 800}}}) {
        SCOPED_TRACE(screen);
        const LayoutResult laidOut = layout(column, {screen, 800}, {}, fonts());
        // The outer frame keeps the whole width even when the column is narrower, which is what
        // allows the centring.
        EXPECT_EQ(laidOut.frames.front().frame, (Rect{0, 0, screen, 800}));
        EXPECT_EQ(*laidOut.frameOf(content), expected);
    }
}

/// A striped backdrop under a glass card, so that the blur shows.
View onStripes(const View& card) {
    std::vector<View> stripes;
    // Without spacing, twenty equal stripes on a canvas 200 points wide are 10 points each,
    // beginning with white.
    for (int i = 0; i < 20; ++i) {
        stripes.push_back(Shape::rectangle().fill(i % 2 == 0 ? Color::rgb8(255, 255, 255)
                                                             : Color::rgb8(0, 0, 0)));
    }
    // The stripes come first in the stack, so they are drawn before the card and lie under it.
    return ZStack({HStack({.spacing = 0}, std::move(stripes)), card});
}

TEST(Surfaces, GlassFallsBackToATintedMaterialBeforeSystem26) {
    const View label = Text::verbatim("Queue").padding(20);
    Environment older;
    older.systemVersion = {18, 4};
    older.interfaceStyle = InterfaceStyle::light;
    const Color tint = Color::rgb8(200, 0, 0);

    struct Case {
        std::optional<Color> tint;
        SystemVersion system;
    };
    // 25.9 stands for the last systems before the change: a high minor number must not count as
    // 26.
    for (const Case& c : {Case{std::nullopt, {18, 4}}, Case{tint, {18, 4}}, Case{tint, {25, 9}}}) {
        SCOPED_TRACE(c.tint.has_value());
        Environment environment = older;
        environment.systemVersion = c.system;
        const View glass = label.tovrinGlass(14, c.tint, true);
        // The view chooses its form from the environment, so the query needs the same environment
        // as the layout.
        EXPECT_TRUE(nodesOf<nodes::GlassEffect>(glass, environment).empty());
        const auto shapes = nodesOf<nodes::ShapeFill>(glass, environment);
        // The material and the hairline are always there, and the tint, if given, lies between
        // them.
        ASSERT_EQ(shapes.size(), c.tint ? 3u : 2u);
        EXPECT_EQ(shapes.front()->material, Material::ultraThin);
        if (c.tint) {
            // The tint is thinned to 0.18 so that the blurred material still shows through.
            EXPECT_EQ(shapes[1]->fill, tint.opacity(0.18));
        }
        EXPECT_EQ(shapes.back()->border, (nodes::Border{Palette::line, 1}));
        for (const auto* shape : shapes) {
            EXPECT_EQ(shape->shape, Shape::roundedRectangle(14));
        }

        // Laid out: the blur, the veil, the tint, the hairline, then the label.
        const LayoutResult laidOut = layout(onStripes(glass), {200, 100}, environment, fonts());
        // The label's frame includes its padding of 20, so it is also the card's frame.
        const Rect card = *laidOut.frameOf(label);
        const auto backdrops = commandsOf<draw::Backdrop>(laidOut);
        ASSERT_EQ(backdrops.size(), 1u);
        EXPECT_EQ(backdrops[0]->outline.rect, card);
        const auto fills = commandsOf<draw::Fill>(laidOut);
        // The twenty stripes are fills too. The veil adds one and the tint another, which makes 21
        // or 22.
        ASSERT_EQ(fills.size(), 20u + (c.tint ? 2u : 1u));
        if (c.tint) {
            EXPECT_EQ(fills.back()->color, RGBA::packed(0xC80000, 0.18));
        }
        EXPECT_EQ(commandsOf<draw::Stroke>(laidOut).size(), 1u);

        // Rendered: the stripes behind the card are blurred towards grey, tinted when asked.
        const auto png = renderPNG(laidOut, DisplayScale::x1, fonts());
        ASSERT_TRUE(png) << png.error();
        const testing::DecodedPNG image(*png);
        ASSERT_TRUE(image.valid());
        // The point lies inside the padding, so no text covers it, and inside the rounded corner:
        // it is about 12.8 points from the arc's centre, less than the radius of 14.
        const std::uint32_t inside =
            image.rgb(static_cast<int>(card.x) + 6, static_cast<int>(card.y) + 4);
        const int red = static_cast<int>(inside >> 16);
        const int blue = static_cast<int>(inside & 0xFF);
        // An unblurred stripe would be near 0 or 255, so a value between these bounds shows that
        // black and white were mixed.
        EXPECT_GT(blue, 60);
        EXPECT_LT(blue, 240);
        if (c.tint) {
            // At 0.18 the tint adds 200 × 0.18 = 36 to red and nothing to blue, while both lose
            // the same share of the grey beneath. That leaves about 36 between them, safely over
            // 20.
            EXPECT_GT(red, blue + 20);
        } else {
            // Grey stripes stay grey without a tint; the tolerance allows for rounding.
            EXPECT_LE(std::abs(red - blue), 3);
        }
        // The first stripe is white and outside the card, so the blur must not reach it.
        EXPECT_EQ(image.rgb(1, 1), 0xFFFFFFu);
    }
}

TEST(Surfaces, GlassIsThePlatformsFromSystem26) {
    const View label = Text::verbatim("Queue").padding(20);
    const Color tint = Palette::accent;
    const View glass = label.tovrinGlass(20, tint, true);
    // The first system with platform glass and a later one, so the test is for 26 and up, not for
    // 26 alone.
    for (const SystemVersion system : {SystemVersion{26, 0}, SystemVersion{27, 1}}) {
        Environment environment;
        environment.systemVersion = system;
        const auto effects = nodesOf<nodes::GlassEffect>(glass, environment);
        ASSERT_EQ(effects.size(), 1u);
        // Tint and flag are passed on as given, without the thinning that the fallback applies.
        EXPECT_EQ(effects[0]->glass, (Glass{tint, true}));
        EXPECT_EQ(effects[0]->shape, Shape::roundedRectangle(20));
        EXPECT_TRUE(effects[0]->child.isSame(label));
        // None of the fallback's layers may remain beneath the platform's glass.
        EXPECT_TRUE(nodesOf<nodes::ShapeFill>(glass, environment).empty());
        const LayoutResult laidOut = layout(glass, {200, 100}, environment, fonts());
        // The kit's own layout still blurs what lies behind, so a picture of the view shows glass
        // here too.
        EXPECT_EQ(commandsOf<draw::Backdrop>(laidOut).size(), 1u);
        EXPECT_EQ(laidOut.frames.front().frame, *laidOut.frameOf(label));
    }
    // Without a tint the glass is untinted.
    EXPECT_EQ(nodesOf<nodes::GlassEffect>(label.tovrinGlass(20, std::nullopt, false)).at(0)->glass,
              Glass{});
}

TEST(Symbols, TheKitsVectorSetDrawsEveryNamedSymbolAndACircleForOthers) {
    for (const std::string_view name :
         {"questionmark.circle", "wifi.exclamationmark", "play.fill"}) {
        // Checks these names first, because the loop below covers whatever the set holds and would
        // not notice one that is missing.
        EXPECT_NE(std::find(systemSymbolNames().begin(), systemSymbolNames().end(), name),
                  systemSymbolNames().end());
    }
    for (const std::string_view name : systemSymbolNames()) {
        SCOPED_TRACE(name);
        const View symbol =
            View(Image::system(std::string(name))).font(Font::system(48, FontWeight::regular));
        const LayoutResult laidOut = layout(symbol, {100, 100}, {}, fonts());
        const Rect frame = laidOut.frames.front().frame;
        // A symbol's box is a square of 1.2 times the font size, here 57.6 points, whatever its
        // shape.
        EXPECT_NEAR(frame.width, 48 * 1.2, 1e-9);
        EXPECT_NEAR(frame.height, 48 * 1.2, 1e-9);
        const auto paths = commandsOf<draw::Path>(laidOut);
        ASSERT_FALSE(paths.empty());
        for (const auto* path : paths) {
            for (const auto& element : path->elements) {
                // Line ends lie on the outline itself, so they can be held to the frame. Control
                // points of curves may lie outside it without the curve doing so, and are not
                // looked at.
                if (const auto* line = std::get_if<draw::Path::LineTo>(&element)) {
                    EXPECT_GE(line->to.x, frame.x);
                    EXPECT_LE(line->to.x, frame.maxX());
                }
            }
        }
        // Rendering must also accept the path, which the command list alone does not show.
        const auto png = renderPNG(laidOut, DisplayScale::x1, fonts());
        ASSERT_TRUE(png) << png.error();
    }
    const LayoutResult unknown = layout(Image::system("star.fill"), {100, 100}, {}, fonts());
    // Named symbols are drawn as paths and the fallback circle as a single stroke, so the kind of
    // command tells which of the two was used.
    EXPECT_TRUE(commandsOf<draw::Path>(unknown).empty());
    EXPECT_EQ(commandsOf<draw::Stroke>(unknown).size(), 1u);
}

} // namespace
} // namespace tovrin::ui
