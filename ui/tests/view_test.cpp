/*
 * Checks the view tree and the image path without opening a window. Views are built as values,
 * then inspected through queries that collect texts or nodes, or laid out into frames and draw
 * commands. The image tests make their own PNG bytes by laying out and rendering a solid picture,
 * then feed intact, cut, forged and oversized data to the decoders. The last test lays out images
 * looked up by name in a temporary folder.
 */
#include "support/temporary_folder.hpp"
#include "tovrin/ui/font_library.hpp"
#include "tovrin/ui/layout.hpp"
#include "tovrin/ui/palette.hpp"
#include "tovrin/ui/png_svg_renderer.hpp"
#include "tovrin/ui/view_query.hpp"

#include <fstream>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

namespace tovrin::ui {
namespace {

// Loaded once, on the first call. The unnamed namespace keeps this function local to its test
// source, so another one may define a function of the same name.
const FontLibrary& fonts() {
    static const FontLibrary library = *FontLibrary::load(FontLibrary::defaultFaceFolder());
    return library;
}

// Modifiers on the stack reach the texts inside it unless a text sets its own value. The first
// text sets nothing and shows the inherited values, and the third overrides font and colour.
TEST(ViewTree, TextsReportWhatTheyInheritFromTheirSurroundings) {
    const View row =
        HStack({Text::verbatim("#12"), Text::localized("wins").textCase(TextCase::uppercase),
                Text::verbatim("1480")
                    .font(Font::tovrinStat)
                    .foregroundColor(Palette::accent)
                    .numericTextTransition()})
            .font(Font::system(TextStyle::caption))
            .monospacedDigit()
            .foregroundColor(Palette::text2)
            .lineLimit(1);
    const std::vector<TextFacts> texts = textsOf(row);
    // Stops the test here on a wrong count, since the lines below index the vector directly.
    ASSERT_EQ(texts.size(), 3u);

    EXPECT_EQ(texts[0].text, "#12");
    EXPECT_FALSE(texts[0].localizable);
    // Digit forms are folded into the reported font, so the expected value is the caption font
    // with monospaced digits, not the plain caption font.
    EXPECT_EQ(texts[0].font, Font::system(TextStyle::caption).monospacedDigit());
    EXPECT_EQ(texts[0].color, Palette::text2);
    EXPECT_EQ(texts[0].lineLimit, 1);
    EXPECT_FALSE(texts[0].numericTransitionCountsDown);

    // The text case is already applied in the reported text, so "wins" reads "WINS", and the text
    // still counts as localizable.
    EXPECT_EQ(texts[1].text, "WINS");
    EXPECT_TRUE(texts[1].localizable);

    // The innermost font and colour win; digit forms are still inherited.
    EXPECT_EQ(texts[2].font, Font::tovrinStat.monospacedDigit());
    EXPECT_EQ(texts[2].color, Palette::accent);
    EXPECT_EQ(texts[2].numericTransitionCountsDown, false);
}

/// `count` copies of `unit`.
std::string repeated(std::string_view unit, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += unit;
    }
    return text;
}

// A text of up to 200 characters is kept whole. A longer one keeps its first 199 and ends in an
// ellipsis, which makes 200 again: 201 letters become 199 and "…". Characters are counted as
// clusters, so the 200 copies of a two-byte letter stay whole although they take 400 bytes.
TEST(ViewTree, VerbatimTextsKeepAtMost200CharactersAsAReaderCountsThem) {
    const std::string flag = "\U0001F1EB\U0001F1F7";
    // Flags pair up from the left. With one extra indicator in front, 199 characters take 398
    // indicators: the extra one, 198 whole flags (396) and the first half of the next. In the case
    // of endless marks, the first character takes the letter and 30 marks, and the 198 that follow
    // take 31 marks each, since their first mark serves as the base. Joiners count towards the 30
    // in the same way, but the letter each one pulls in does not.
    const struct {
        std::string_view kind;
        std::string text;
        std::string kept; ///< as the text node holds it
    } cases[] = {
        {"short", "Steve", "Steve"},
        {"exactly 200", repeated("a", 200), repeated("a", 200)},
        {"201", repeated("a", 201), repeated("a", 199) + "…"},
        {"200 with a longer byte form", repeated("\u00e9", 200), repeated("\u00e9", 200)},
        {"base and combining mark", repeated("e\u0301", 300), repeated("e\u0301", 199) + "…"},
        {"several marks on one base", repeated("a\u0301\u0323\u0308", 250),
         repeated("a\u0301\u0323\u0308", 199) + "…"},
        {"spacing mark", repeated("\u0915\u093e", 250), repeated("\u0915\u093e", 199) + "…"},
        {"enclosing mark", repeated("1\u20e3", 250), repeated("1\u20e3", 199) + "…"},
        {"variation selector", repeated("\u2764\ufe0f", 250), repeated("\u2764\ufe0f", 199) + "…"},
        {"emoji modifier", repeated("\U0001F44B\U0001F3FD", 250),
         repeated("\U0001F44B\U0001F3FD", 199) + "…"},
        {"joiner sequence", repeated("\U0001F469\u200d\U0001F469\u200d\U0001F467", 250),
         repeated("\U0001F469\u200d\U0001F469\u200d\U0001F467", 199) + "…"},
        {"flags are pairs", repeated(flag, 250), repeated(flag, 199) + "…"},
        {"an odd indicator starts a flag", "\U0001F1EB" + repeated(flag, 250),
         "\U0001F1EB" + repeated(flag, 198) + "\U0001F1EB…"},
        {"CR LF is one", repeated("\r\n", 250), repeated("\r\n", 199) + "…"},
        {"bytes that are no UTF-8", repeated("\xff", 250), repeated("\xff", 199) + "…"},
        // A character holds 30 marks at most; the next one starts a character of marks.
        {"marks without end", "a" + repeated("\u0301", 10'000),
         "a" + repeated("\u0301", 30 + 198 * 31) + "…"},
        {"joiners without end", repeated("a\u200d", 10'000),
         repeated("a\u200d", 30) + "a" + repeated("\u200da", 198 * 31) + "…"},
    };
    for (const auto& c : cases) {
        // Reads the text back through the query, so the check covers what the tree reports and not
        // a separate trimming function.
        const auto texts = textsOf(Text::verbatim(c.text));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.kept) << c.kind;
    }
    // Keys are the program's own and stay whole.
    EXPECT_EQ(textsOf(Text::localized(repeated("k", 300)))[0].text, repeated("k", 300));
}

// The modifiers wrap the stack and the circle, so the queries have to look through several layers,
// from the background and URL on the outside down to the spacer among the children.
TEST(ViewTree, ModifiersAreNodesThatQueriesFind) {
    // The button's closure holds a reference to this flag, so it has to be declared before the
    // tree and outlive it.
    bool tapped = false;
    const View tree =
        VStack({Button(Text::verbatim("Retry"), [&] { tapped = true; }),
                Shape::circle().fill(Palette::win).frame(7, 7).accessibilityHidden(), Spacer()})
            .animation(Motion::scope, "B")
            .containerBackground(Palette::background)
            .widgetURL("tovrinmc://home");
    const auto buttons = nodesOf<nodes::Button>(tree);
    ASSERT_EQ(buttons.size(), 1u);
    // Runs the stored closure directly, with no pointer event or layout involved.
    buttons[0]->action();
    EXPECT_TRUE(tapped);
    ASSERT_EQ(nodesOf<nodes::FixedFrame>(tree).size(), 1u);
    EXPECT_EQ(nodesOf<nodes::FixedFrame>(tree)[0]->width, 7);
    // at(0) throws when the node is missing, so the test fails instead of reading past the end.
    EXPECT_TRUE(nodesOf<nodes::Accessibility>(tree).at(0)->hidden);
    EXPECT_EQ(nodesOf<nodes::Animation>(tree).at(0)->motion, Motion::scope);
    EXPECT_EQ(nodesOf<nodes::WidgetURL>(tree).at(0)->url, "tovrinmc://home");
    EXPECT_EQ(nodesOf<nodes::ContainerBackground>(tree).at(0)->color, Palette::background);
    EXPECT_EQ(nodesOf<nodes::Spacer>(tree).size(), 1u);
}

// Encodes a picture of one opaque colour by way of the real layout and renderer. The view is laid
// out at exactly width by height and rendered at scale x1, so one point becomes one pixel and
// solidPNG(3, 2) gives a PNG of 3 by 2 pixels.
std::vector<std::byte> solidPNG(int width, int height) {
    auto pixels = std::make_shared<ImageBuffer>();
    pixels->width = width;
    pixels->height = height;
    // Four bytes per pixel in the order red, green, blue, alpha. The buffer has to hold width *
    // height * 4 bytes to match the size set above.
    for (int i = 0; i < width * height; ++i) {
        pixels->rgba.insert(pixels->rgba.end(), {200, 40, 20, 255});
    }
    const LayoutResult laidOut =
        layout(View(Image::pixels(pixels)),
               {static_cast<double>(width), static_cast<double>(height)}, {}, fonts());
    return *renderPNG(laidOut, DisplayScale::x1, fonts());
}

TEST(Images, DecodePNGAndRefuseWhatIsNotOne) {
    const std::vector<std::byte> png = solidPNG(3, 2);
    const auto decoded = decodePNG(png);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->height, 2);
    // 3 * 2 pixels at 4 bytes each. Index 0 below is then the red of the first pixel and index 3
    // its alpha.
    EXPECT_EQ(decoded->rgba.size(), 24u);
    EXPECT_EQ(decoded->rgba[0], 200);
    EXPECT_EQ(decoded->rgba[3], 255);

    const std::string notAnImage = "GIF89a, or anything else";
    EXPECT_FALSE(decodePNG(std::as_bytes(std::span(notAnImage))));
    // The first half still opens with a valid PNG signature, so recognising the format is not
    // enough to accept the data.
    EXPECT_FALSE(decodePNG(std::span(png).first(png.size() / 2)));

    // A header that claims more pixels than the cap is refused before decoding.
    std::vector<std::byte> huge = solidPNG(1, 1);
    // PNG stores its integers with the highest byte first. 30000 is 0x7530, so the four bytes
    // written are 00, 00, 75 and 30.
    const auto setBigEndian = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            huge[at + static_cast<std::size_t>(i)] = static_cast<std::byte>(value >> (24 - 8 * i));
        }
    };
    // The width sits at offset 16, after the 8-byte signature, the 4-byte chunk length and the
    // 4-byte chunk type; the height follows it. Together the two claim 900 million pixels, or 3.6
    // GB at four bytes each.
    setBigEndian(16, 30000); // IHDR width
    setBigEndian(20, 30000); // IHDR height
    const auto refused = decodePNG(huge);
    ASSERT_FALSE(refused);
}

TEST(Images, DecodeTheCommonRasterFormatsOnly) {
    // A JPEG of the same solid colour, made by gdk-pixbuf's own encoder.
    const std::vector<std::byte> png = solidPNG(16, 8);
    // Three bytes per pixel, since the pixbuf below is created without an alpha channel. Its row
    // stride is therefore 16 * 3 = 48 bytes.
    std::vector<guchar> rgb;
    for (int i = 0; i < 16 * 8; ++i) {
        rgb.insert(rgb.end(), {200, 40, 20});
    }
    // The pixbuf borrows the vector's memory without copying it, and the null destroy callback
    // leaves ownership with the vector. rgb must stay alive and unresized until the pixbuf is
    // released.
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(rgb.data(), GDK_COLORSPACE_RGB, FALSE, 8, 16, 8,
                                                 16 * 3, nullptr, nullptr);
    gchar* jpeg = nullptr;
    gsize jpegSize = 0;
    ASSERT_TRUE(gdk_pixbuf_save_to_buffer(pixbuf, &jpeg, &jpegSize, "jpeg", nullptr, nullptr));
    g_object_unref(pixbuf);
    // Copies the encoded bytes before the buffer is freed. gdk-pixbuf allocated that buffer with
    // GLib, so it has to go back through g_free.
    const std::vector<std::byte> jpegBytes(reinterpret_cast<std::byte*>(jpeg),
                                           reinterpret_cast<std::byte*>(jpeg) + jpegSize);
    g_free(jpeg);

    for (const auto& bytes : {png, jpegBytes}) {
        const auto decoded = decodeImage(bytes);
        ASSERT_TRUE(decoded) << decoded.error();
        EXPECT_EQ(decoded->width, 16);
        EXPECT_EQ(decoded->height, 8);
        // JPEG is lossy, so the red value may come back a little off 200. The PNG goes through the
        // same check and shares its tolerance.
        EXPECT_NEAR(decoded->rgba[0], 200, 8);
    }

    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)";
    const std::string text = "Not Found";
    // Covers a valid image that is not a raster one, a plain error text such as a server might
    // send, and no bytes at all.
    for (const std::string& bytes : {svg, text, std::string()}) {
        EXPECT_FALSE(decodeImage(std::as_bytes(std::span(bytes)))) << bytes;
    }
    // One byte over the limit. It begins with the complete PNG that decoded above, so its opening
    // bytes give no reason to refuse it.
    std::vector<std::byte> oversized(maximumImageBytes + 1);
    std::copy(png.begin(), png.end(), oversized.begin());
    EXPECT_FALSE(decodeImage(oversized));
}

// The valid picture is 70 bytes: a 14-byte file header, a 40-byte info header and 16 bytes of
// pixels. A row of two 24-bit pixels takes 6 bytes and is padded to 8, and there are two rows. The
// damaged copies below each change one part of it, so decoding it first shows that the base itself
// is accepted.
TEST(Images, BMPHeadersMustDescribeTheirOwnBytes) {
    // A 2x2 24-bit BMP, then the same 14-byte file header claiming an info header of 2.8 GB (a
    // fuzzer's find: the decoder would allocate it before reading the picture's size).
    std::string bmp = std::string("BM\x46\0\0\0\0\0\0\0\x36\0\0\0", 14) +
                      std::string("\x28\0\0\0\x02\0\0\0\x02\0\0\0\x01\0\x18\0", 16) +
                      std::string(24, '\0') + std::string(16, '\x7f');
    const auto decoded = decodeImage(std::as_bytes(std::span(bmp)));
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->width, 2);
    // 2 * 2 pixels at four bytes each: the decoder widens the 24-bit source to RGBA.
    EXPECT_EQ(decoded->rgba.size(), 16u);

    // The explicit length is needed because the data contains zero bytes; without it the string
    // would end at the first one.
    const std::string forged("BMF\0\0\0\0\0\0\0\x36\0\x10\x04\0\0\x13\xac\x0b\0\0\x13\x0b\0\0"
                             "\0\0\0\0\0\0\xff\0\0\0",
                             35);
    std::string shortPixels = bmp;
    // Byte 10 is the low byte of the pixel offset. Raising it from 54 to 127 points beyond the 70
    // bytes there are.
    shortPixels[10] = '\x7f'; // the pixels would start past the end
    std::string hugePalette = bmp;
    hugePalette.replace(46, 4, "\xff\xff\xff\xff"); // colours in the palette
    // The last case stops after 20 bytes, 6 bytes into the info header.
    for (const auto& bytes : {forged, shortPixels, hugePalette, bmp.substr(0, 20)}) {
        EXPECT_FALSE(decodeImage(std::as_bytes(std::span(bytes))));
    }
}

// Two real PNGs are written, one below the image folder and one beside it. The outside file has to
// exist, or its lookup would fail as merely missing and prove nothing about leaving the folder.
TEST(Images, NamedImagesComeFromTheImageFolderAndStayInsideIt) {
    const testing::TemporaryFolder folder;
    std::filesystem::create_directories(folder.path() / "data" / "Modes");
    const std::vector<std::byte> png = solidPNG(24, 12);
    for (const auto& path :
         {folder.path() / "data" / "Modes" / "nodebuff.png", folder.path() / "outside.png"}) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }
    Environment environment;
    environment.imageFolder = folder.path() / "data";

    // Names are relative to the image folder and carry no extension, so "Modes/nodebuff" finds
    // Modes/nodebuff.png.
    const View found = Image::named("Modes/nodebuff");
    const View missing = Image::named("Modes/sumo");
    const View escaping = Image::named("../outside");
    const LayoutResult laidOut =
        layout(HStack({found, missing, escaping}), {200, 50}, environment, fonts());
    // The found image takes its pixel size as its size in points. The offered 200 by 50 leaves
    // room for it and both 16 by 16 placeholders.
    EXPECT_EQ(laidOut.frameOf(found)->size(), (Size{24, 12}));
    // A missing image, and one whose name would leave the folder, is a placeholder.
    EXPECT_EQ(laidOut.frameOf(missing)->size(), (Size{16, 16}));
    EXPECT_EQ(laidOut.frameOf(escaping)->size(), (Size{16, 16}));
    // Frame sizes alone do not show what gets drawn. Counting the image commands shows that just
    // one picture is painted and that neither placeholder is drawn as an image.
    int images = 0;
    for (const draw::Command& command : laidOut.commands) {
        images += std::holds_alternative<draw::Image>(command) ? 1 : 0;
    }
    EXPECT_EQ(images, 1);
}

} // namespace
} // namespace tovrin::ui
