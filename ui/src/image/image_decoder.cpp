#include "tovrin/ui/image_buffer.hpp"

#include <algorithm>
#include <cstdint>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <iterator>
#include <memory>
#include <string_view>

namespace tovrin::ui {
namespace {

struct Refusal {
    bool tooLarge = false;
};

// Called once the header is read, before any pixel is decoded.
void checkSize(GdkPixbufLoader* loader, int width, int height, gpointer data) {
    if (static_cast<std::int64_t>(width) * height > maximumImagePixels || width <= 0 ||
        height <= 0) {
        static_cast<Refusal*>(data)->tooLarge = true;
        gdk_pixbuf_loader_set_size(loader, 0, 0); // makes the loader stop with an error
    }
}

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

std::expected<ImageBuffer, std::string> decodeAs(const char* format,
                                                 std::span<const std::byte> bytes) {
    GError* error = nullptr;
    // Only the named format's module sees the bytes: a sniffing loader would hand them to any
    // module installed, vector and document formats among them.
    const auto loader = std::unique_ptr<GdkPixbufLoader, decltype(&g_object_unref)>(
        gdk_pixbuf_loader_new_with_type(format, &error), &g_object_unref);
    if (!loader) {
        std::string message = error != nullptr ? error->message : "no decoder";
        g_clear_error(&error);
        return std::unexpected("Cannot decode " + std::string(format) + " images: " + message);
    }
    Refusal refusal;
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(checkSize), &refusal);
    const bool written = gdk_pixbuf_loader_write(
        loader.get(), reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), &error);
    const bool closed = gdk_pixbuf_loader_close(loader.get(), written ? &error : nullptr);
    if (refusal.tooLarge) {
        g_clear_error(&error);
        return std::unexpected("The image is larger than " + std::to_string(maximumImagePixels) +
                               " pixels");
    }
    if (!written || !closed) {
        std::string message = error != nullptr ? error->message : "unknown error";
        g_clear_error(&error);
        return std::unexpected("Not a readable " + std::string(format) + " image: " + message);
    }
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
    if (pixbuf == nullptr || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8) {
        return std::unexpected("Not a readable " + std::string(format) + " image: no 8-bit pixels");
    }
    ImageBuffer image;
    image.width = gdk_pixbuf_get_width(pixbuf);
    image.height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const guchar* source = pixels + static_cast<std::ptrdiff_t>(y) * stride + x * channels;
            std::uint8_t* target = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            target[0] = source[0];
            target[1] = source[1];
            target[2] = source[2];
            target[3] = channels == 4 ? source[3] : 255;
        }
    }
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
