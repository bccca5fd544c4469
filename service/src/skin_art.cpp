#include "skin_art.hpp"

#include <array>
#include <cstdint>
#include <functional>

namespace tovrin::demo {

namespace {

struct Colour {
    std::uint8_t r, g, b, a = 255;
};

/// The few colours one player's skin is drawn with, chosen from the name.
struct Palette {
    Colour skin, skinShade, hair, eyes, shirt, trousers, shoes;
};

Palette paletteFor(std::string_view name) {
    constexpr std::array skins{Colour{0xC6, 0x86, 0x42}, Colour{0xF0, 0xC2, 0x9A},
                               Colour{0x8D, 0x55, 0x24}, Colour{0xE0, 0xAC, 0x69}};
    constexpr std::array hairs{Colour{0x3B, 0x2A, 0x1A}, Colour{0xE8, 0xC5, 0x5A},
                               Colour{0x1C, 0x1C, 0x1C}, Colour{0xA5, 0x3A, 0x1E}};
    constexpr std::array shirts{Colour{0x00, 0xA8, 0xA8}, Colour{0xB0, 0x30, 0x30},
                                Colour{0x3A, 0x8F, 0x3A}, Colour{0x6A, 0x3F, 0xA0}};
    constexpr std::array eyes{Colour{0x49, 0x3C, 0xA8}, Colour{0x2D, 0x6E, 0x2D},
                              Colour{0x5A, 0x3A, 0x1A}};
    // FNV-1a: the same name gives the same skin in every run and on every machine.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    const Colour skin = skins[hash % skins.size()];
    const Colour shade{static_cast<std::uint8_t>(skin.r * 4 / 5),
                       static_cast<std::uint8_t>(skin.g * 4 / 5),
                       static_cast<std::uint8_t>(skin.b * 4 / 5)};
    return {skin,
            shade,
            hairs[(hash >> 4) % hairs.size()],
            eyes[(hash >> 8) % eyes.size()],
            shirts[(hash >> 12) % shirts.size()],
            {0x3A, 0x3A, 0x8C},
            {0x4A, 0x4A, 0x4A}};
}

/// The face: hair on top and at the temples, eyes with white and pupil, a mouth.
Colour facePixel(const Palette& colours, int x, int y) {
    if (y < 2 || (y == 2 && (x == 0 || x == 7))) {
        return colours.hair;
    }
    if (y == 4 && (x == 1 || x == 5)) {
        return {0xFF, 0xFF, 0xFF};
    }
    if (y == 4 && (x == 2 || x == 6)) {
        return colours.eyes;
    }
    if (y == 6 && x >= 3 && x <= 4) {
        return {0x6B, 0x3A, 0x2A};
    }
    if (y == 5 && (x == 3 || x == 4)) {
        return colours.skinShade;
    }
    return colours.skin;
}

/// The figure from the front, 16 × 32: head, torso, arms, legs, on a transparent ground.
Colour figurePixel(const Palette& colours, int x, int y) {
    if (y < 8) {
        return x >= 4 && x < 12 ? facePixel(colours, x - 4, y) : Colour{0, 0, 0, 0};
    }
    if (y < 20) {
        if (x >= 4 && x < 12) {
            return colours.shirt;
        }
        return y < 12 ? colours.shirt : colours.skin; // sleeves, then bare arms
    }
    if (x >= 4 && x < 12) {
        return y < 30 ? colours.trousers : colours.shoes;
    }
    return {0, 0, 0, 0};
}

/// The 64 × 64 texture with the face, torso and limb fronts where the skin format puts them.
Colour texturePixel(const Palette& colours, int x, int y) {
    if (x >= 8 && x < 16 && y >= 8 && y < 16) {
        return facePixel(colours, x - 8, y - 8);
    }
    if (y >= 8 && y < 16 && x < 32) {
        return colours.hair; // the head's other sides
    }
    if (y >= 20 && y < 32) {
        if (x >= 20 && x < 28) {
            return colours.shirt;
        }
        if (x >= 44 && x < 48) {
            return colours.skin;
        }
        if (x >= 4 && x < 8) {
            return colours.trousers;
        }
    }
    return {0, 0, 0, 0};
}

/// The art scaled to width × height by nearest neighbour, so its pixels stay crisp blocks.
Picture draw(int artWidth, int artHeight, int width, int height,
             const std::function<Colour(int, int)>& pixel) {
    Picture picture{width, height, {}};
    picture.rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Colour c = pixel(x * artWidth / width, y * artHeight / height);
            picture.rgba.insert(picture.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return picture;
}

} // namespace

Picture skinPicture(std::string_view name, SkinPart part, int size) {
    const Palette colours = paletteFor(name);
    switch (part) {
    case SkinPart::head:
        return draw(8, 8, size, size, [&](int x, int y) { return facePixel(colours, x, y); });
    case SkinPart::body:
        return draw(16, 32, std::max(1, size / 2), size,
                    [&](int x, int y) { return figurePixel(colours, x, y); });
    case SkinPart::texture:
        return draw(64, 64, 64, 64, [&](int x, int y) { return texturePixel(colours, x, y); });
    }
    return {};
}

} // namespace tovrin::demo
