// The player's head picture as `tovrin-widgets render` draws it from what the service sends: a
// picture too long on a side to draw is refused where it is decoded, and the widget is drawn with
// the placeholder, as for any bad picture.
#include "support/child_program.hpp"
#include "support/temporary_folder.hpp"
#include "tovrin/demo/demo_service.hpp"
#include "tovrin/demo/png_encoder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace tovrin {
namespace {

/// A PNG of `width` × `height` pixels in one colour.
std::string solidPNG(int width, int height) {
    demo::Picture picture{width, height, {}};
    for (std::int64_t i = 0; i < std::int64_t{width} * height; ++i) {
        picture.rgba.insert(picture.rgba.end(), {40, 160, 90, 255});
    }
    return demo::encodePNG(picture);
}

std::string readFile(const std::filesystem::path& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

TEST(HeadPicture, OneTooLongOnASideIsDrawnAsThePlaceholder) {
    demo::DemoService service;
    const testing::TemporaryFolder folder;
    // The player widget drawn with `head` as Steve's head picture: the PNG's bytes, or nothing
    // when it could not be drawn.
    const auto render = [&](std::string head, const std::string& name) -> std::string {
        service.answer("/api/v1/players/Steve/skin/head",
                       demo::Reply{.body = std::move(head), .contentType = "image/png"});
        const auto out = folder.path() / (name + ".png");
        const testing::ProgramEnd end =
            testing::run(TOVRIN_WIDGETS_PROGRAM,
                         {"render", "player", "--name", "Steve", "--family", "systemSmall", "-o",
                          out.string(), "--service", service.baseURL()},
                         {"XDG_CACHE_HOME=" + (folder.path() / "cache").string()});
        EXPECT_EQ(end.exitStatus, 0) << name << ": " << end.err;
        EXPECT_EQ(end.out + end.err, "") << name;
        return end.exitStatus == 0 ? readFile(out) : std::string();
    };
    const std::string placeholder = render("not a picture", "not-a-picture");
    ASSERT_TRUE(placeholder.starts_with("\x89PNG"));

    const struct {
        std::string what;
        int width;
        int height;
        bool drawn; ///< whether the picture is drawn, or the placeholder instead
    } cases[] = {
        {"a head", 64, 64, true},
        {"4096 pixels long, the longest side read", 4096, 1, true},
        {"4097 pixels long", 4097, 1, false},
        {"1 x 32768, over Cairo's longest side", 1, 32768, false},
        {"40000 x 1", 40000, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string png = solidPNG(c.width, c.height);
        // Small on the wire: the pixel count alone would let them through.
        EXPECT_LT(png.size(), 4096u);
        const std::string drawn =
            render(png, std::to_string(c.width) + "x" + std::to_string(c.height));
        ASSERT_TRUE(drawn.starts_with("\x89PNG"));
        EXPECT_EQ(drawn != placeholder, c.drawn);
    }
}

} // namespace
} // namespace tovrin
