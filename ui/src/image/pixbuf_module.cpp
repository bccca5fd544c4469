// The image decoder module (raster_decoder.hpp): gdk-pixbuf's decoders behind one entry point.

#include "raster_decoder.hpp"

#include <cstdint>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <memory>
#include <type_traits>

namespace tovrin::ui {
namespace {

/// The size of a picture refused before its pixels were decoded.
struct Refusal {
    bool refused = false;
    int width = 0;
    int height = 0;
};

// Called once the header is read, before any pixel is decoded.
void checkSize(GdkPixbufLoader* loader, int width, int height, gpointer data) {
    if (!isDrawableImageSize(width, height)) {
        *static_cast<Refusal*>(data) = {true, width, height};
        gdk_pixbuf_loader_set_size(loader, 0, 0); // makes the loader stop with an error
    }
}

[[nodiscard]] std::expected<ImageBuffer, std::string> decodeAs(const char* format,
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
    if (refusal.refused) {
        g_clear_error(&error);
        return std::unexpected("The image is " + std::to_string(refusal.width) + " x " +
                               std::to_string(refusal.height) + " pixels; only images of 1 to " +
                               std::to_string(maximumImageSide) + " pixels a side are read");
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
} // namespace tovrin::ui

extern "C" [[gnu::visibility("default")]] void
tovrin_ui_decode_raster(const char* format, std::span<const std::byte> bytes,
                        std::expected<tovrin::ui::ImageBuffer, std::string>& result) {
    result = tovrin::ui::decodeAs(format, bytes);
}

// The loader calls it through this type.
static_assert(std::is_same_v<decltype(tovrin_ui_decode_raster), tovrin::ui::RasterDecoder>);
