#include "render/png_svg/cairo_painter.hpp"

#include "text/pango_text.hpp"

#include <cstring>
#include <memory>

namespace tovrin::ui::render {
namespace {

void setColor(cairo_t* cairo, const RGBA& color) {
    cairo_set_source_rgba(cairo, color.red, color.green, color.blue, color.alpha);
}

/// `image` as Cairo's premultiplied native-endian ARGB.
cairo_surface_t* surfaceOf(const ImageBuffer& image) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        return surface;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p =
                &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            const std::uint32_t alpha = p[3];
            const auto premultiply = [&](std::uint32_t channel) {
                return (channel * alpha + 127) / 255;
            };
            row[x] =
                alpha << 24 | premultiply(p[0]) << 16 | premultiply(p[1]) << 8 | premultiply(p[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

struct Painter {
    cairo_t* cairo;
    PangoContext* pango = nullptr;

    void operator()(const draw::Fill& fill) const {
        addOutline(cairo, fill.outline);
        setColor(cairo, fill.color);
        cairo_fill(cairo);
    }
    void operator()(const draw::Stroke& stroke) const {
        addOutline(cairo, stroke.outline);
        setColor(cairo, stroke.color);
        cairo_set_line_width(cairo, stroke.width);
        cairo_stroke(cairo);
    }
    void operator()(const draw::Line& line) const {
        cairo_move_to(cairo, line.from.x, line.from.y);
        cairo_line_to(cairo, line.to.x, line.to.y);
        setColor(cairo, line.color);
        cairo_set_line_width(cairo, line.width);
        cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cairo);
    }
    void operator()(const draw::Arc& arc) const {
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, arc.center.x, arc.center.y, arc.radius, arc.startAngle, arc.endAngle);
        setColor(cairo, arc.color);
        cairo_set_line_width(cairo, arc.width);
        cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cairo);
    }
    void operator()(const draw::Text& text) const {
        if (pango == nullptr) {
            return;
        }
        // The context follows the current transformation, so glyphs are drawn for the pixels
        // they land on; their layout in points does not change.
        pango_cairo_update_context(cairo, pango);
        const auto layout = pango_text::newLayout(pango, text.run);
        cairo_move_to(cairo, text.origin.x, text.origin.y);
        setColor(cairo, text.color);
        pango_cairo_show_layout(cairo, layout.get());
        cairo_new_path(cairo);
    }
    void operator()(const draw::Image& image) const {
        const ImageBuffer& pixels = *image.pixels;
        cairo_surface_t* surface = surfaceOf(pixels);
        cairo_save(cairo);
        cairo_rectangle(cairo, image.rect.x, image.rect.y, image.rect.width, image.rect.height);
        cairo_clip(cairo);
        cairo_translate(cairo, image.rect.x, image.rect.y);
        cairo_scale(cairo, image.rect.width / pixels.width, image.rect.height / pixels.height);
        cairo_set_source_surface(cairo, surface, 0, 0);
        cairo_pattern_t* pattern = cairo_get_source(cairo);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(pattern, image.interpolation == Interpolation::none
                                              ? CAIRO_FILTER_NEAREST
                                              : CAIRO_FILTER_GOOD);
        cairo_paint(cairo);
        cairo_restore(cairo);
        cairo_surface_destroy(surface);
    }
    void operator()(const draw::PushClip& clip) const {
        cairo_save(cairo);
        addOutline(cairo, clip.outline);
        cairo_clip(cairo);
    }
    void operator()(const draw::PopClip&) const { cairo_restore(cairo); }
    void operator()(const draw::PushScale& scale) const {
        cairo_save(cairo);
        cairo_translate(cairo, scale.anchor.x, scale.anchor.y);
        cairo_scale(cairo, scale.scale, scale.scale);
        cairo_translate(cairo, -scale.anchor.x, -scale.anchor.y);
    }
    void operator()(const draw::PopScale&) const { cairo_restore(cairo); }
};

} // namespace

void paint(cairo_t* cairo, const DrawList& commands, const FontLibrary* fonts) {
    GObjectPtr<PangoContext> text;
    if (fonts != nullptr) {
        text.reset(pango_font_map_create_context(fonts->impl().fontMap.get()));
        pango_text::configure(text.get());
    }
    const Painter painter{cairo, text.get()};
    for (const draw::Command& command : commands) {
        std::visit(painter, command);
    }
}

} // namespace tovrin::ui::render
