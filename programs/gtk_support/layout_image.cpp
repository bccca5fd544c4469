/*
 * Turns a laid-out view into a Cairo surface: the UI kit renders the pixels, they are copied row
 * by row into a new image surface, and the device scale is set on it. The resulting object is the
 * surface's single owner, and moving it leaves a null pointer behind, which the destructor skips.
 */
#include "layout_image.hpp"

#include "tovrin/ui/png_svg_renderer.hpp"

#include <algorithm>
#include <cairo.h>
#include <cstring>
#include <utility>

namespace tovrin::gtk_support {

std::expected<LayoutImage, std::string> LayoutImage::draw(const ui::LayoutResult& laidOut,
                                                          int scale, const ui::FontLibrary& fonts) {
    const auto pixels = ui::renderPixels(laidOut, static_cast<ui::DisplayScale>(scale), fonts);
    if (!pixels) {
        return std::unexpected(pixels.error());
    }
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels->width, pixels->height);
    // Cairo reports failure through the surface's status rather than a null pointer, so even a
    // failed surface is destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::unexpected("cannot make an image of " + std::to_string(pixels->width) + " x " +
                               std::to_string(pixels->height) + " pixels");
    }
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < pixels->height; ++row) {
        // The two buffers may pad their rows differently, so each row starts at its own stride and
        // the shorter one bounds the copy.
        std::memcpy(data + static_cast<std::ptrdiff_t>(row) * stride,
                    pixels->argb.data() + static_cast<std::ptrdiff_t>(row) * pixels->stride,
                    static_cast<std::size_t>(std::min(stride, pixels->stride)));
    }
    cairo_surface_mark_dirty(surface);
    // At scale 2, an image 1440 pixels wide covers 720 logical units.
    cairo_surface_set_device_scale(surface, scale, scale);
    return LayoutImage(surface, scale);
}

LayoutImage::LayoutImage(LayoutImage&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)), scale_(other.scale_) {}

LayoutImage& LayoutImage::operator=(LayoutImage&& other) noexcept {
    if (this != &other) {
        if (surface_ != nullptr) {
            cairo_surface_destroy(surface_);
        }
        surface_ = std::exchange(other.surface_, nullptr);
        scale_ = other.scale_;
    }
    return *this;
}

LayoutImage::~LayoutImage() {
    if (surface_ != nullptr) {
        cairo_surface_destroy(surface_);
    }
}

} // namespace tovrin::gtk_support
