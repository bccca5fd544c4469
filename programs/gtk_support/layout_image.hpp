#pragma once

#include "tovrin/ui/font_library.hpp"
#include "tovrin/ui/layout.hpp"

#include <expected>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace tovrin::gtk_support {

/// A laid-out view drawn by the UI kit's renderer into a Cairo image surface, one pixel of the
/// drawing to one pixel of a window's buffer at `scale` (the surface's device scale), so that it
/// paints at (0, 0) in a widget's logical coordinates. Owns the surface.
class LayoutImage {
public:
    [[nodiscard]] static std::expected<LayoutImage, std::string>
    draw(const ui::LayoutResult& laidOut, int scale, const ui::FontLibrary& fonts);
    LayoutImage(LayoutImage&& other) noexcept;
    LayoutImage& operator=(LayoutImage&& other) noexcept;
    ~LayoutImage();

    cairo_surface_t* surface() const { return surface_; }
    int scale() const { return scale_; }

private:
    LayoutImage(cairo_surface_t* surface, int scale) : surface_(surface), scale_(scale) {}
    cairo_surface_t* surface_ = nullptr;
    int scale_ = 1;
};

} // namespace tovrin::gtk_support
