#pragma once

#include "tovrin/ui/image_buffer.hpp"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tovrin::ui {

/// The image decoder module: gdk-pixbuf, and the libraries it brings, are loaded only when the
/// first image is decoded, so commands that decode none never map them.
inline constexpr std::string_view rasterDecoderModule = "tovrin-image-decoder.so";
inline constexpr const char* rasterDecoderEntry = "tovrin_ui_decode_raster";

/// The module's entry point: decodes `bytes` with the decoder of `format` alone ("png", "jpeg",
/// "gif", "bmp" or "webp"), refusing a picture whose size isDrawableImageSize refuses before its
/// pixels are decoded.
using RasterDecoder = void(const char* format, std::span<const std::byte> bytes,
                           std::expected<ImageBuffer, std::string>& result);

} // namespace tovrin::ui
