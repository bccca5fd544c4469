/*
 * Checks the skin pictures twice: over HTTP for status, type and dimensions, and by calling
 * skinPicture for the pixels themselves. The HTTP test reads the size out of the returned PNG with
 * pngSize, so no image decoder is needed. An error reply goes through the same comparison, as its
 * body gives (0, 0).
 */
#include "skin_art.hpp"
#include "tovrin/demo/demo_service.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <httplib.h>

namespace tovrin::demo {
namespace {

/// Width and height from a PNG's header, or (0, 0) when the bytes are no PNG.
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string& bytes) {
    // The header needs 24 bytes: 8 of signature, 4 of chunk length, 4 of chunk type, then width at
    // 16 and height at 20, 4 bytes each. The length is tested first, so the later reads stay
    // inside the string.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return {0, 0};
    }
    // PNG stores its numbers with the highest byte first: 00 00 00 80 reads as 128.
    const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    return {word(16), word(20)};
}

// Without a size the head is 64 pixels. For the body the size is its height, and the width is half
// of it: 128 gives 64 × 128.
TEST(SkinRoutes, ServeEachPictureAtTheAskedSize) {
    DemoService service;
    httplib::Client client("127.0.0.1", service.port());
    const struct {
        std::string path;
        int status;
        std::pair<std::uint32_t, std::uint32_t> size;
    } cases[] = {
        {"/api/v1/players/Steve/skin/head?size=64", 200, {64, 64}},
        {"/api/v1/players/Steve/skin/head", 200, {64, 64}},
        {"/api/v1/players/Steve/skin/head?size=100", 200, {100, 100}},
        {"/api/v1/players/Steve/skin/body?size=128", 200, {64, 128}},
        {"/api/v1/players/Steve/skin", 200, {64, 64}},
        {"/api/v1/players/Steve/skin/head?size=4", 400, {0, 0}},
        {"/api/v1/players/Steve/skin/head?size=big", 400, {0, 0}},
        {"/api/v1/players/Herobrine/skin/head?size=64", 404, {0, 0}},
    };
    for (const auto& c : cases) {
        const auto result = client.Get(c.path);
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, c.status) << c.path;
        EXPECT_EQ(pngSize(result->body), c.size) << c.path;
        if (c.status == 200) {
            EXPECT_EQ(result->get_header_value("Content-Type"), "image/png");
        }
    }
}

TEST(SkinArt, IsTheSameForOneNameAndDiffersBetweenNames) {
    const auto steve = skinPicture("Steve", SkinPart::head, 16);
    EXPECT_EQ(steve.rgba, skinPicture("Steve", SkinPart::head, 16).rgba);
    EXPECT_EQ(steve.rgba.size(), 16u * 16u * 4u);
    EXPECT_NE(steve.rgba, skinPicture("Alex", SkinPart::head, 16).rgba);
    // Pixel art: every 2 × 2 block of a 16-pixel head is one art pixel.
    for (int y = 0; y < 16; y += 2) {
        for (int x = 0; x < 16; x += 2) {
            // Four bytes make a pixel, so (1, 1) starts at (16 + 1) * 4 = 68. The first byte of
            // two diagonal corners is compared in each block.
            const auto at = [&](int px, int py) { return steve.rgba[(py * 16 + px) * 4]; };
            EXPECT_EQ(at(x, y), at(x + 1, y + 1));
        }
    }
}

} // namespace
} // namespace tovrin::demo
