#include "raster_decoder.hpp"
#include "tovrin/installation.hpp"
#include "tovrin/ui/image_buffer.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace tovrin::ui {
namespace {

bool startsWith(std::span<const std::byte> bytes, std::string_view magic, std::size_t at = 0) {
    if (bytes.size() < at + magic.size()) {
        return false;
    }
    for (std::size_t i = 0; i < magic.size(); ++i) {
        if (bytes[at + i] != static_cast<std::byte>(magic[i])) {
            return false;
        }
    }
    return true;
}

std::uint32_t littleEndian32(std::span<const std::byte> bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= std::to_integer<std::uint32_t>(bytes[at + i]) << (8 * i);
    }
    return value;
}

/// Whether a BMP's headers describe bytes that are there: the BMP decoder allocates as much as the
/// header's size field and its palette's colour count say before it reads the picture's size, so
/// a few forged bytes would make it ask for gigabytes.
bool plausibleBMPHeader(std::span<const std::byte> bytes) {
    constexpr std::size_t fileHeader = 14;
    if (bytes.size() < fileHeader + 4) {
        return false;
    }
    const std::uint32_t infoHeader = littleEndian32(bytes, fileHeader);
    const std::uint32_t pixelsAt = littleEndian32(bytes, 10);
    constexpr std::uint32_t knownInfoHeaders[] = {12, 16, 40, 52, 56, 64, 108, 124};
    if (std::ranges::find(knownInfoHeaders, infoHeader) == std::end(knownInfoHeaders) ||
        fileHeader + infoHeader > bytes.size() || pixelsAt > bytes.size()) {
        return false;
    }
    // From the 40-byte header on, a palette of at most 256 colours (its count at byte 46).
    constexpr std::uint32_t maximumPalette = 256;
    return infoHeader < 40 || littleEndian32(bytes, 46) <= maximumPalette;
}

/// The decoder for the format the bytes announce, among the common raster formats only.
const char* rasterFormat(std::span<const std::byte> bytes) {
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n")) {
        return "png";
    }
    if (startsWith(bytes, "\xff\xd8\xff")) {
        return "jpeg";
    }
    if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a")) {
        return "gif";
    }
    if (startsWith(bytes, "BM")) {
        return "bmp";
    }
    if (startsWith(bytes, "RIFF") && startsWith(bytes, "WEBP", 8)) {
        return "webp";
    }
    return nullptr;
}

[[nodiscard]] std::expected<ImageBuffer, std::string> decodeAs(const char* format,
                                                               std::span<const std::byte> bytes) {
    static const auto decoder = installation::moduleEntry(rasterDecoderModule, rasterDecoderEntry);
    if (!decoder) {
        return std::unexpected("Cannot decode " + std::string(format) +
                               " images: " + decoder.error());
    }
    std::expected<ImageBuffer, std::string> image = std::unexpected(std::string());
    reinterpret_cast<RasterDecoder*> (*decoder)(format, bytes, image);
    return image;
}

} // namespace

std::expected<ImageBuffer, std::string> decodePNG(std::span<const std::byte> bytes) {
    return decodeAs("png", bytes);
}

std::expected<ImageBuffer, std::string> decodeImage(std::span<const std::byte> bytes) {
    if (bytes.size() > maximumImageBytes) {
        return std::unexpected("The image is larger than " + std::to_string(maximumImageBytes) +
                               " bytes");
    }
    const char* format = rasterFormat(bytes);
    if (format == nullptr) {
        return std::unexpected("Not an image in a format this program reads (PNG, JPEG, GIF, BMP "
                               "or WebP)");
    }
    if (std::string_view(format) == "bmp" && !plausibleBMPHeader(bytes)) {
        return std::unexpected(
            std::string("Not a readable bmp image: its header does not match its bytes"));
    }
    return decodeAs(format, bytes);
}

} // namespace tovrin::ui
