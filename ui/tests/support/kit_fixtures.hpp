/*
 * Fixtures shared by the interface tests: one font library for the whole process, a filter over
 * draw commands, and PNG writing and reading through Cairo's stream functions. A test lays out a
 * view with fonts(), picks commands with commandsOf, or renders it and opens the bytes in
 * DecodedPNG, where valid() has to hold before a pixel is read. Colours are compared as 0xRRGGBB,
 * with packed() turning a resolved colour into that form.
 */
#pragma once

#include "tovrin/ui/font_library.hpp"
#include "tovrin/ui/layout.hpp"

#include <cairo.h>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace tovrin::ui::testing {

inline const FontLibrary& fonts() {
    // Loaded on the first call and shared from then on, so the faces are read once. Loading has to
    // succeed, as the result is dereferenced at once.
    static const FontLibrary library = *FontLibrary::load(FontLibrary::defaultFaceFolder());
    return library;
}

/// The draw commands of kind `T`, in drawing order.
template <class T>
std::vector<const T*> commandsOf(const LayoutResult& laidOut) {
    // The pointers refer to commands inside laidOut, so it must outlive them; a temporary would
    // leave them dangling.
    std::vector<const T*> found;
    for (const draw::Command& command : laidOut.commands) {
        if (const auto* match = std::get_if<T>(&command)) {
            found.push_back(match);
        }
    }
    return found;
}

/// A PNG file's bytes, drawn with Cairo: `width` × `height` pixels of alternating `even` and `odd`
/// colours (0xRRGGBB), like the blocks of a skin.
inline std::string checkerPNG(int width, int height, std::uint32_t even, std::uint32_t odd) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(surface);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With both coordinates from 0, (0, 0) and (1, 1) are even while (1, 0) and (0, 1) are
            // odd.
            const std::uint32_t rgb = (x + y) % 2 == 0 ? even : odd;
            cairo_set_source_rgb(cairo, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                                 (rgb & 0xFF) / 255.0);
            cairo_rectangle(cairo, x, y, 1, 1);
            cairo_fill(cairo);
        }
    }
    cairo_destroy(cairo);
    std::string png;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            // Cairo delivers the file in several pieces, so they are appended in order.
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(surface);
    return png;
}

/// A PNG read back with Cairo.
class DecodedPNG {
public:
    explicit DecodedPNG(std::span<const std::byte> png) {
        struct Reader {
            std::span<const std::byte> rest;
        } reader{png};
        surface_ = cairo_image_surface_create_from_png_stream(
            [](void* closure, unsigned char* data, unsigned int length) {
                auto* r = static_cast<Reader*>(closure);
                // Running out of bytes is reported as an error, so a truncated file ends in a
                // surface that valid() rejects.
                if (r->rest.size() < length) {
                    return CAIRO_STATUS_READ_ERROR;
                }
                std::memcpy(data, r->rest.data(), length);
                r->rest = r->rest.subspan(length);
                return CAIRO_STATUS_SUCCESS;
            },
            &reader);
    }
    ~DecodedPNG() { cairo_surface_destroy(surface_); }
    // The object owns its surface, and a copy would destroy it a second time.
    DecodedPNG(const DecodedPNG&) = delete;
    DecodedPNG& operator=(const DecodedPNG&) = delete;

    bool valid() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    /// 0xRRGGBB of a pixel (premultiplied: exact for opaque pixels).
    std::uint32_t rgb(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        // The stride is in bytes and may exceed four times the width, so rows are found on the
        // byte pointer before the cast.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            data + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface_));
        return row[x] & 0xFFFFFF;
    }

private:
    cairo_surface_t* surface_;
};

inline std::uint32_t packed(const RGBA& c) {
    const auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
    return byte(c.red) << 16 | byte(c.green) << 8 | byte(c.blue);
}

} // namespace tovrin::ui::testing
