/*
 * Turns a laid-out drawing into raw pixels, a PNG or an SVG document. The pixel and PNG outputs
 * share one path: an image surface is made and painted, then copied out or encoded. The SVG output
 * paints the same commands on a surface that streams its text into a string. Cairo failures come
 * back as message strings, and the surface is destroyed on success and failure alike.
 */
#include "tovrin/ui/png_svg_renderer.hpp"

#include "render/png_svg/cairo_painter.hpp"

#include <cairo-svg.h>
#include <cmath>
#include <cstring>

namespace tovrin::ui {
namespace {

// Cairo's stream callback: `closure` points to the container that collects the output, which must
// outlive the writing. The bytes are copied, since Cairo's buffer is only good for the duration of
// the call.
template <class Bytes>
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<Bytes*>(closure);
    const auto* first = reinterpret_cast<const typename Bytes::value_type*>(data);
    bytes->insert(bytes->end(), first, first + length);
    return CAIRO_STATUS_SUCCESS;
}

std::string failure(const char* what, cairo_status_t status) {
    return std::string(what) + ": " + cairo_status_to_string(status);
}

// Draws in points on a surface measured in pixels: at scale 2 the point (10, 5) lands on pixel
// (20, 10). The surface stays with the caller.
cairo_status_t drawOn(cairo_surface_t* surface, const LayoutResult& laidOut, double scale,
                      const FontLibrary& fonts) {
    cairo_t* cairo = cairo_create(surface);
    cairo_scale(cairo, scale, scale);
    render::paint(cairo, laidOut.commands, &fonts);
    // Read before the context is destroyed, as it holds any error met while painting.
    const cairo_status_t status = cairo_status(cairo);
    cairo_destroy(cairo);
    return status;
}

} // namespace

namespace {

/// An image surface holding the drawing, or what failed; the caller destroys it.
[[nodiscard]] std::expected<cairo_surface_t*, std::string>
drawnImage(const LayoutResult& laidOut, DisplayScale scale, const FontLibrary& fonts) {
    const double factor = pixelsPerPoint(scale);
    // Rounds up so that a partly covered last pixel is kept: 33.3 points at factor 2 are 66.6,
    // which makes 67 pixels.
    const int width = static_cast<int>(std::ceil(laidOut.canvas.width * factor));
    const int height = static_cast<int>(std::ceil(laidOut.canvas.height * factor));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (const auto status = cairo_surface_status(surface); status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::unexpected(failure("Cannot make the image", status));
    }
    if (const auto status = drawOn(surface, laidOut, factor, fonts);
        status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::unexpected(failure("Cannot draw the image", status));
    }
    // Completes pending drawing, so that callers can read the pixels directly.
    cairo_surface_flush(surface);
    return surface;
}

} // namespace

std::expected<RenderedPixels, std::string>
renderPixels(const LayoutResult& laidOut, DisplayScale scale, const FontLibrary& fonts) {
    const auto surface = drawnImage(laidOut, scale, fonts);
    if (!surface) {
        return std::unexpected(surface.error());
    }
    RenderedPixels pixels;
    pixels.width = cairo_image_surface_get_width(*surface);
    pixels.height = cairo_image_surface_get_height(*surface);
    // Rows are copied with their padding, so a reader must step by `stride` bytes and not by width
    // * 4. The colours stay premultiplied, in native-endian 32-bit pixels.
    pixels.stride = cairo_image_surface_get_stride(*surface);
    const unsigned char* data = cairo_image_surface_get_data(*surface);
    pixels.argb.assign(data, data + static_cast<std::size_t>(pixels.stride) *
                                        static_cast<std::size_t>(pixels.height));
    cairo_surface_destroy(*surface);
    return pixels;
}

std::expected<std::vector<std::byte>, std::string>
renderPNG(const LayoutResult& laidOut, DisplayScale scale, const FontLibrary& fonts) {
    const auto surface = drawnImage(laidOut, scale, fonts);
    if (!surface) {
        return std::unexpected(surface.error());
    }
    std::vector<std::byte> png;
    const auto status =
        cairo_surface_write_to_png_stream(*surface, append<std::vector<std::byte>>, &png);
    // The status is already saved, so one call releases the surface whether or not the encoding
    // worked.
    cairo_surface_destroy(*surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        return std::unexpected(failure("Cannot write the PNG image", status));
    }
    return png;
}

std::expected<std::string, std::string> renderSVG(const LayoutResult& laidOut, DisplayScale scale,
                                                  const FontLibrary& fonts) {
    const double factor = pixelsPerPoint(scale);
    // Declared before the surface because Cairo writes into it up to the moment the surface is
    // finished.
    std::string svg;
    // Unlike the image, the document keeps a fractional size: 33.3 points at factor 2 stay 66.6.
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(
        append<std::string>, &svg, laidOut.canvas.width * factor, laidOut.canvas.height * factor);
    if (const auto status = cairo_surface_status(surface); status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::unexpected(failure("Cannot make the SVG document", status));
    }
    if (const auto status = drawOn(surface, laidOut, factor, fonts);
        status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::unexpected(failure("Cannot draw the SVG document", status));
    }
    // Finishing writes out the rest of the document. Returning `svg` earlier would give incomplete
    // text, and write errors may only show in the status read after this.
    cairo_surface_finish(surface);
    const auto status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        return std::unexpected(failure("Cannot write the SVG document", status));
    }
    return svg;
}

} // namespace tovrin::ui
