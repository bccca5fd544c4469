#pragma once

#include "tovrin/expected.hpp"
#include "tovrin/ui/environment.hpp"
#include "tovrin/ui/font_library.hpp"
#include "tovrin/ui/layout.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// Draws a laid-out tree with Cairo at `scale` pixels per point: the canvas becomes an image of
/// (canvas × scale) pixels, texts are set by Pango in `fonts`' faces, images marked so are scaled
/// without interpolation and continuous corners follow the platform's curve. The error says what
/// failed.
[[nodiscard]] std::expected<std::vector<std::byte>, std::string>
renderPNG(const LayoutResult& laidOut, DisplayScale scale, const FontLibrary& fonts);
/// The drawing's pixels as Cairo holds them, for a host that paints them on its own surfaces:
/// rows of `stride` bytes, top to bottom, each pixel a native-endian 32-bit word of premultiplied
/// alpha, red, green and blue (Cairo's ARGB32).
struct RenderedPixels {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<std::uint8_t> argb;
};
/// The drawing renderPNG encodes, before it is encoded.
[[nodiscard]] std::expected<RenderedPixels, std::string>
renderPixels(const LayoutResult& laidOut, DisplayScale scale, const FontLibrary& fonts);
/// The same drawing as an SVG document of (canvas × scale) pixels.
[[nodiscard]] std::expected<std::string, std::string>
renderSVG(const LayoutResult& laidOut, DisplayScale scale, const FontLibrary& fonts);

} // namespace tovrin::ui

#pragma GCC visibility pop
