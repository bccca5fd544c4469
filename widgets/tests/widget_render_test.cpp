// The widgets drawn as the host draws them, read back from real PNGs.
#include "tovrin/ui/font_library.hpp"
#include "tovrin/ui/image_buffer.hpp"
#include "tovrin/ui/palette.hpp"
#include "tovrin/ui/png_svg_renderer.hpp"
#include "tovrin/widgets/widget_canvas.hpp"
#include "tovrin/widgets/widget_content.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace tovrin::widgets {
namespace {

using namespace tovrin::ui;
using enum WidgetFamily;

// The library is loaded on the first call and kept, so layout, rendering and the measuring in
// `inkOf` share the same faces and agree on sizes.
const FontLibrary& fonts() {
    static const FontLibrary library = *FontLibrary::load(FontLibrary::defaultFaceFolder());
    return library;
}

struct Pixel {
    int red, green, blue, alpha;
    bool operator==(const Pixel&) const = default;
};

// Takes a point and the number of pixels per point; the product is truncated to a whole pixel,
// then turned into an offset of four bytes per pixel, row by row. Point (1, 1) at scale 3 in an
// image 300 pixels wide is pixel (3, 3), at (3 × 300 + 3) × 4 = 3612. A scale of 1 takes pixel
// coordinates as they are. The point must lie inside the image.
Pixel pixelAt(const ImageBuffer& image, double x, double y, double scale) {
    const auto at = (static_cast<std::size_t>(y * scale) * static_cast<std::size_t>(image.width) +
                     static_cast<std::size_t>(x * scale)) *
                    4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

// Adding 0.5 before the cast rounds to the nearest byte: a channel of 0.5 gives 127.5, then 128.
// Alpha is set to 255 whatever the colour's own, since the result is compared with pixels of a
// filled card.
Pixel opaque(const Color& colour, InterfaceStyle style) {
    const RGBA value = colour.resolve(style);
    return {static_cast<int>(value.red * 255 + 0.5), static_cast<int>(value.green * 255 + 0.5),
            static_cast<int>(value.blue * 255 + 0.5), 255};
}

// The two halves use different units: the layout is in points, the image in pixels, three to a
// point.
struct Drawn {
    LayoutResult laidOut;
    ImageBuffer image;
};

// Lays the content out, renders it to a PNG and decodes that PNG again, so the tests judge what a
// reader of the file would see. The layout is kept beside the image for tests that must find where
// a text or picture was placed. The scale is fixed at x3, which is why callers pass 3 to the pixel
// helpers.
Drawn draw(const View& content, WidgetFamily family, InterfaceStyle style) {
    Environment environment;
    environment.interfaceStyle = style;
    Drawn drawn{layoutContent(content, family, environment, fonts()), {}};
    const auto png = renderPNG(drawn.laidOut, DisplayScale::x3, fonts());
    EXPECT_TRUE(png) << (png ? "" : png.error());
    auto decoded = decodePNG(*png);
    EXPECT_TRUE(decoded);
    drawn.image = std::move(*decoded);
    return drawn;
}

/// Pixels inside `rect` (points) whose colour is near `colour`.
int pixelsNear(const ImageBuffer& image, Rect rect, Pixel colour, double scale) {
    int count = 0;
    // Steps of one pixel visit each pixel about once: a rectangle of 8 by 16 points at scale 3
    // gives about 24 × 48 = 1152 samples.
    for (double y = rect.y; y < rect.y + rect.height; y += 1 / scale) {
        for (double x = rect.x; x < rect.x + rect.width; x += 1 / scale) {
            const Pixel pixel = pixelAt(image, x, y, scale);
            // The comparison adds 1 when the three channel differences sum to less than 24. A
            // pixel off by 7 in each channel (21) counts, one off by 8 in each (24) does not.
            // Alpha is ignored.
            count += std::abs(pixel.red - colour.red) + std::abs(pixel.green - colour.green) +
                         std::abs(pixel.blue - colour.blue) <
                     24;
        }
    }
    return count;
}

// Sets only a few fields and leaves the rest at their defaults; tests that need other texts change
// the returned entry.
ServerEntry live() {
    NetworkStatus status;
    status.online = 37;
    status.maxPlayers = 100;
    status.address = "play.example.net";
    return {now(), status};
}

TEST(WidgetRendering, HomeScreenCardsShowBackgroundDotAndCountInFullColour) {
    for (const InterfaceStyle style : {InterfaceStyle::light, InterfaceStyle::dark}) {
        for (const WidgetFamily family : {systemSmall, systemMedium}) {
            for (const bool reachable : {true, false}) {
                // An entry without a status stands for a server that could not be reached, and
                // selects the grey dot below in place of the `win` colour.
                const ServerEntry entry = reachable ? live() : ServerEntry{now(), std::nullopt};
                const Drawn drawn = draw(ServerWidget::content(entry, family), family, style);
                const Size size = canvasOf(family).size;
                EXPECT_EQ(drawn.image.width, size.width * 3);
                EXPECT_EQ(drawn.image.height, size.height * 3);
                // Point (1, 1) lies inside the margin, where no content is drawn, so it must match
                // the background exactly.
                EXPECT_EQ(pixelAt(drawn.image, 1, 1, 3), opaque(Palette::background, style));
                // The dot, 7 points wide, at the header's leading edge inside the 16-point margin.
                const Pixel dot = opaque(reachable ? Palette::win : Palette::text3, style);
                // The rectangle is just wider than the dot but taller, so the dot may sit anywhere
                // in the header's height. A round dot of 7 points covers about 346 pixels at scale
                // 3; the bound of 60 leaves room for blended edges.
                EXPECT_GT(pixelsNear(drawn.image, {16, 16, 8, 16}, dot, 3), 60);
                // The count's strokes, in the text colour, in the lower half of the card.
                EXPECT_GT(
                    pixelsNear(drawn.image, {16, 70, 60, 50}, opaque(Palette::text, style), 3),
                    200);
            }
        }
    }
}

TEST(WidgetRendering, AServiceTextOfMegabytesIsCutBeforeLayoutAndDrawnEndingInAnEllipsis) {
    ServerEntry entry = live();
    // Each text repeats a letter of its own, so the first letter of a cut run is enough to rebuild
    // what the whole run should be.
    entry.status->version = std::string(5'000'000, 'v');
    entry.status->address = std::string(5'000'000, 'a');
    const Drawn drawn =
        draw(ServerWidget::content(entry, systemMedium), systemMedium, InterfaceStyle::light);
    EXPECT_EQ(drawn.image.width, canvasOf(systemMedium).size.width * 3);
    int cut = 0;
    for (const draw::Command& command : drawn.laidOut.commands) {
        const auto* text = std::get_if<draw::Text>(&command);
        // `size()` counts bytes, and the ellipsis takes three in UTF-8. A cut text therefore has
        // the maximum less 1 plus 3 bytes, 2 above the bound, and passes this filter, while the
        // card's short labels are skipped.
        if (text == nullptr || text->run.text.size() < Text::maximumCharacters) {
            continue;
        }
        ++cut;
        const char letter = text->run.text[0];
        EXPECT_EQ(text->run.text, std::string(Text::maximumCharacters - 1, letter) + "…");
        // `back()` on an empty vector is undefined, so this check has to stop the test. The last
        // line is checked apart from the run because the lines are what layout made of it, and
        // they too must show that text is missing.
        ASSERT_FALSE(text->lines.empty());
        EXPECT_TRUE(text->lines.back().text.ends_with("…")) << text->lines.back().text;
    }
    EXPECT_EQ(cut, 2); // the version and the address
}

TEST(WidgetRendering, AccessoriesAreMonochromeOverTheWallpaper) {
    for (const WidgetFamily family : {accessoryCircular, accessoryRectangular, accessoryInline}) {
        const Drawn drawn =
            draw(ServerWidget::content(live(), family), family, InterfaceStyle::dark);
        const Size size = canvasOf(family).size;
        EXPECT_EQ(drawn.image.width, size.width * 3);
        int drawnPixels = 0;
        for (std::size_t at = 0; at < drawn.image.rgba.size(); at += 4) {
            const auto* pixel = &drawn.image.rgba[at];
            // Fully transparent pixels carry no ink and are passed over. A grey has equal
            // channels; the tolerance of 2 allows for rounding where edges are blended.
            if (pixel[3] != 0) {
                ++drawnPixels;
                EXPECT_NEAR(pixel[0], pixel[1], 2);
                EXPECT_NEAR(pixel[1], pixel[2], 2);
            }
        }
        EXPECT_GT(drawnPixels, 100) << familyName(family); // the texts are there
        EXPECT_EQ(pixelAt(drawn.image, 0, 0, 3).alpha, 0); // no container background
    }
}

TEST(WidgetRendering, AccessoriesDrawLightContentInTheLightStyleAsInTheDark) {
    PlayerProfile profile;
    profile.player.name = "Steve";
    // Every channel is 32, far below the 160 asked of the ink further down, so a name drawn in
    // this colour would fail the test.
    profile.player.rank.color = "#202020"; // a dark rank colour
    profile.ranked.elo = 1480;
    profile.ranked.place = 12;
    const PlayerEntry player{now(), "Steve", profile, nullptr};
    const PlayerEntry unconfigured{now(), "", std::nullopt, nullptr};
    // Each content is built once and then drawn in both styles, so the style is the only thing
    // that differs between the two images; building it twice would also take two different times
    // from `now()`.
    const struct {
        std::string name;
        WidgetFamily family;
        View content;
    } widgets[] = {
        {"server", accessoryCircular, ServerWidget::content(live(), accessoryCircular)},
        {"server without data", accessoryCircular,
         ServerWidget::content({now(), std::nullopt}, accessoryCircular)},
        {"server", accessoryRectangular, ServerWidget::content(live(), accessoryRectangular)},
        {"server without data", accessoryRectangular,
         ServerWidget::content({now(), std::nullopt}, accessoryRectangular)},
        {"server", accessoryInline, ServerWidget::content(live(), accessoryInline)},
        {"player", accessoryRectangular, PlayerWidget::content(player, accessoryRectangular)},
        {"unconfigured player", accessoryRectangular,
         PlayerWidget::content(unconfigured, accessoryRectangular)},
    };
    for (const auto& widget : widgets) {
        SCOPED_TRACE(widget.name + " in " + std::string(familyName(widget.family)));
        const Drawn dark = draw(widget.content, widget.family, InterfaceStyle::dark);
        const Drawn light = draw(widget.content, widget.family, InterfaceStyle::light);
        // The lock screen shows the same content whatever the style.
        EXPECT_TRUE(light.image.rgba == dark.image.rgba);
        // Its ink is light: the opaque strokes of the texts are light greys.
        int ink = 0;
        int lightInk = 0;
        for (std::size_t at = 0; at < light.image.rgba.size(); at += 4) {
            // Only fully opaque pixels are judged, because the blended edges of strokes are partly
            // transparent. Red stands for all three channels, and the two counts are equal only if
            // no opaque pixel is darker than 160.
            if (light.image.rgba[at + 3] == 255) {
                ++ink;
                lightInk += light.image.rgba[at] >= 160;
            }
        }
        EXPECT_GT(ink, 100);
        EXPECT_EQ(lightInk, ink);
    }
}

TEST(WidgetRendering, PlayerCardShowsTheHeadSharpAndTheEloInAccent) {
    auto head = std::make_shared<ImageBuffer>();
    head->width = head->height = 2;
    // Row by row, the pixels are red, blue, then blue, red: a checkerboard in which neighbours
    // always differ, so any smoothing between them would show.
    head->rgba = {255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255};
    PlayerProfile profile;
    profile.player.name = "Steve";
    profile.ranked.elo = 1480;
    profile.ranked.place = 12;
    const Drawn drawn = draw(PlayerWidget::content({now(), "Steve", profile, head}, systemSmall),
                             systemSmall, InterfaceStyle::light);
    EXPECT_EQ(pixelAt(drawn.image, 1, 1, 3), opaque(Palette::background, InterfaceStyle::light));
    // Nearest neighbour: each quarter of the 28-point head is one source colour, edge to edge.
    const LayoutResult& laidOut = drawn.laidOut;
    std::optional<Rect> headFrame;
    // The frame is taken from the layout rather than assumed; if several images were drawn, the
    // last would be kept.
    for (const draw::Command& command : laidOut.commands) {
        if (const auto* image = std::get_if<draw::Image>(&command)) {
            headFrame = image->rect;
        }
    }
    ASSERT_TRUE(headFrame);
    EXPECT_EQ(headFrame->width, 28);
    const Pixel red{255, 0, 0, 255};
    const Pixel blue{0, 0, 255, 255};
    // Each source pixel spans 14 of the 28 points. The samples at 13.5 and 14.5 lie half a point
    // on either side of the seam, and 7 is the middle of the upper row, so they must be pure red
    // and pure blue. Smooth scaling would mix the two there.
    EXPECT_EQ(pixelAt(drawn.image, headFrame->x + 13.5, headFrame->y + 7, 3), red);
    EXPECT_EQ(pixelAt(drawn.image, headFrame->x + 14.5, headFrame->y + 7, 3), blue);
    EXPECT_GT(pixelsNear(drawn.image, {16, 70, 90, 60},
                         opaque(Palette::accent, InterfaceStyle::light), 3),
              200);
}

/// Where the text `text` that `drawn` draws has ink (pixels that stand out from `background`),
/// from the top leading corner of its frame, with their colours.
std::map<std::pair<int, int>, Pixel> inkOf(const Drawn& drawn, std::string_view text,
                                           Pixel background) {
    // Keys are pixel offsets from the text's own corner, not places in the image, so the inks of
    // two names can be compared even if layout puts them in different spots.
    std::map<std::pair<int, int>, Pixel> ink;
    for (const draw::Command& command : drawn.laidOut.commands) {
        const auto* shown = std::get_if<draw::Text>(&command);
        // The run must equal the text in full. A name that was shortened or altered on its way to
        // the drawing is not found and leaves the map empty.
        if (shown == nullptr || shown->run.text != text) {
            continue;
        }
        // The command gives an origin but the extent comes from measuring the same run with the
        // same library, which bounds the scan to this text's frame.
        const Size size = fonts().measure(shown->run).size;
        const int left = static_cast<int>(shown->origin.x * 3);
        const int top = static_cast<int>(shown->origin.y * 3);
        for (int y = top; y < static_cast<int>((shown->origin.y + size.height) * 3); ++y) {
            for (int x = left; x < static_cast<int>((shown->origin.x + size.width) * 3); ++x) {
                // `x` and `y` are already pixels here, hence the scale of 1.
                const Pixel pixel = pixelAt(drawn.image, x, y, 1);
                if (std::abs(pixel.red - background.red) +
                        std::abs(pixel.green - background.green) +
                        std::abs(pixel.blue - background.blue) >
                    96) {
                    // If the text is drawn more than once, the inks are laid over one another and
                    // `emplace` keeps the first colour found at an offset.
                    ink.emplace(std::pair{x - left, y - top}, pixel);
                }
            }
        }
    }
    return ink;
}

/// The share of the inked pixels of either that the other leaves blank.
double inkDifference(const std::map<std::pair<int, int>, Pixel>& one,
                     const std::map<std::pair<int, int>, Pixel>& other) {
    // `either` grows into the size of the union: it starts with all of `other` and gains the
    // pixels found only in `one`. With `one` holding A, B, C and `other` holding B, C, D, it
    // reaches 4, `alone` reaches 2, and the result is 0.5. Equal inks give 0 and inks with nothing
    // in common give 1.
    std::size_t either = other.size();
    std::size_t alone = 0;
    for (const auto& [at, pixel] : one) {
        if (!other.contains(at)) {
            ++either;
            ++alone;
        }
    }
    for (const auto& [at, pixel] : other) {
        alone += one.contains(at) ? 0 : 1;
    }
    // Two blank inks count as equal, which also avoids dividing by zero.
    return either == 0 ? 0 : static_cast<double>(alone) / static_cast<double>(either);
}

// Names in scripts the kit's faces lack are drawn in the system's faces that have their glyphs,
// loaded when such a name is drawn: not as the boxes that stand for missing glyphs, which differ
// from one another only in their small digits (private-use code points, which no face has), and
// an emoji in its colours.
TEST(WidgetRendering, NamesInOtherScriptsAreDrawnInTheFacesThatHaveTheirGlyphs) {
    const Pixel background = opaque(Palette::background, InterfaceStyle::light);
    // Draws a whole player card for the name and returns the ink of the name alone. Everything but
    // the name stays the same between calls, so a difference in ink comes from the glyphs.
    const auto inkOfName = [&](const std::string& name) {
        PlayerProfile profile;
        profile.player.name = name;
        profile.ranked.elo = 1480;
        return inkOf(draw(PlayerWidget::content({now(), name, profile, nullptr}, systemMedium),
                          systemMedium, InterfaceStyle::light),
                     name, background);
    };
    const struct {
        std::string name;
        std::string missing; // as many characters, none of which any face has
    } names[] = {
        {"Жанна", "\uE000\uE001\uE002\uE003\uE004"}, {"竜王", "\uE000\uE001"}, {"🐉", "\U000F0000"}};
    for (const auto& [name, missing] : names) {
        SCOPED_TRACE(name);
        const auto drawn = inkOfName(name);
        // This must hold for the next check to mean anything: a name that was not drawn would have
        // no ink and so differ completely, by 1, from the boxes.
        EXPECT_GT(drawn.size(), 100U);
        EXPECT_GT(inkDifference(drawn, inkOfName(missing)), 0.6);
    }
    // Greys have equal channels and a spread of 0, so a spread above 80 marks a pixel with real
    // colour, which a glyph filled with a grey would not have. The temporary map lives until the
    // count is returned.
    const auto colourful = std::ranges::count_if(inkOfName("🐉"), [](const auto& inked) {
        const Pixel& pixel = inked.second;
        return std::max({pixel.red, pixel.green, pixel.blue}) -
                   std::min({pixel.red, pixel.green, pixel.blue}) >
               80;
    });
    EXPECT_GT(colourful, 100);
}
} // namespace
} // namespace tovrin::widgets
