#pragma once

#include "tovrin/expected.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// Decoded pixels: rows top to bottom, four bytes per pixel (red, green, blue, alpha), alpha not
/// premultiplied.
struct ImageBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool operator==(const ImageBuffer&) const = default;
};

/// The longest side a decoded image may have; an image with a longer one is refused before it is
/// decoded, as no picture the widgets show needs more and Cairo draws none over 32,767 a side.
inline constexpr int maximumImageSide = 4096;

/// The most pixels a decoded image may have: a square of the longest side.
inline constexpr std::int64_t maximumImagePixels =
    static_cast<std::int64_t>(maximumImageSide) * maximumImageSide;

/// Whether an image of `width` × `height` pixels is one that is decoded and drawn: each side from 1
/// to maximumImageSide.
constexpr bool isDrawableImageSize(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= maximumImageSide && height <= maximumImageSide;
}

/// The most bytes an encoded image may have; larger ones are refused unread.
inline constexpr std::size_t maximumImageBytes = 16 * 1024 * 1024;

/// Decodes an image in one of the common raster formats (PNG, JPEG, GIF, BMP, WebP where its
/// decoder is installed), recognised by its first bytes; untrusted input is refused when it is
/// over `maximumImageBytes` or a side of its picture over `maximumImageSide`, and only the
/// announced format's decoder sees it. Anything else is not an image. The error says what was
/// wrong.
[[nodiscard]] std::expected<ImageBuffer, std::string> decodeImage(std::span<const std::byte> bytes);

/// Decodes PNG bytes (untrusted input: only the PNG decoder sees them, and an image with a side
/// over `maximumImageSide` is refused). The error says what was wrong.
[[nodiscard]] std::expected<ImageBuffer, std::string> decodePNG(std::span<const std::byte> bytes);

} // namespace tovrin::ui

#pragma GCC visibility pop
