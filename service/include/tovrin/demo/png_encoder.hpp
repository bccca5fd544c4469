#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovrin::demo {

/// An RGBA picture, rows top to bottom, four bytes a pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// The picture as a PNG file (8-bit RGBA, no interlacing), of any size the format allows: the
/// demo service draws its skins with it, and tests make the pictures they serve.
std::string encodePNG(const Picture& picture);

} // namespace tovrin::demo
