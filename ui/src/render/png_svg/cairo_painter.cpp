/*
 * Replays a list of drawing commands on a Cairo context, in order, so later commands paint over
 * earlier ones. The entry point builds a text context when fonts are given and visits each command
 * with a functor that has one overload per command type. The overloads share the context's current
 * path, transformation and clip: an outline is appended to the path, and the fill, stroke or clip
 * that follows consumes it. Push and pop commands map to Cairo's save and restore stack, so they
 * have to be balanced and nested. Images and backdrops go through temporary pixel surfaces.
 */
#include "render/png_svg/cairo_painter.hpp"

#include "text/pango_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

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
            // The buffer is read as tightly packed rows of four bytes in the order red, green,
            // blue, alpha, so it must hold width * height * 4 bytes.
            const std::uint8_t* p =
                &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            const std::uint32_t alpha = p[3];
            const auto premultiply = [&](std::uint32_t channel) {
                // Adding 127 rounds to nearest: channel 200 at alpha 130 gives 26127 / 255 = 102,
                // where plain division would give 101.
                return (channel * alpha + 127) / 255;
            };
            row[x] =
                alpha << 24 | premultiply(p[0]) << 16 | premultiply(p[1]) << 8 | premultiply(p[2]);
        }
    }
    // Cairo has to be told that the pixels were changed behind its back, or it may go on using
    // cached contents.
    cairo_surface_mark_dirty(surface);
    return surface;
}

/// One pass of a box blur of `radius` pixels along the rows or the columns of premultiplied
/// pixels, with a running sum (the cost does not grow with the radius); the edges repeat.
void boxBlur(std::vector<std::uint32_t>& pixels, int width, int height, int radius, bool rows) {
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    const auto count = static_cast<std::uint32_t>(2 * radius + 1);
    // The line is copied first because the results overwrite the pixels in place while the window
    // still needs the original values behind it.
    std::vector<std::uint32_t> line(static_cast<std::size_t>(length));
    for (int l = 0; l < lines; ++l) {
        const auto at = [&](int i) -> std::uint32_t& {
            const int x = rows ? i : l;
            const int y = rows ? l : i;
            return pixels[static_cast<std::size_t>(y) * width + x];
        };
        for (int i = 0; i < length; ++i) {
            line[static_cast<std::size_t>(i)] = at(i);
        }
        const auto sample = [&](int i) {
            return line[static_cast<std::size_t>(std::clamp(i, 0, length - 1))];
        };
        // One sum per byte of the pixel, first filled with the window around index 0. With radius
        // 2 that is indices -2 to 2, where -2 and -1 read pixel 0 again.
        std::uint32_t sums[4] = {0, 0, 0, 0};
        for (int k = -radius; k <= radius; ++k) {
            for (int c = 0; c < 4; ++c) {
                sums[c] += (sample(k) >> (8 * c)) & 0xFF;
            }
        }
        for (int i = 0; i < length; ++i) {
            std::uint32_t blurred = 0;
            for (int c = 0; c < 4; ++c) {
                // Half the count is added to round to nearest: with 5 samples a sum of 12 gives 2
                // and 13 gives 3. A full window of 255 still gives 255, so no byte spills into its
                // neighbour.
                blurred |= ((sums[c] + count / 2) / count) << (8 * c);
            }
            at(i) = blurred;
            // Moves the window from i to i + 1 by dropping its first sample and taking in the one
            // just past its end.
            const std::uint32_t leaving = sample(i - radius);
            const std::uint32_t entering = sample(i + radius + 1);
            for (int c = 0; c < 4; ++c) {
                sums[c] += ((entering >> (8 * c)) & 0xFF);
                sums[c] -= ((leaving >> (8 * c)) & 0xFF);
            }
        }
    }
}

/// Blurs what the image surface under `cairo` holds inside `outline`; other surfaces (SVG) keep
/// what they drew.
void blurBackdrop(cairo_t* cairo, const draw::Backdrop& backdrop) {
    cairo_surface_t* target = cairo_get_target(cairo);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32) {
        return;
    }
    double x0 = backdrop.outline.rect.x;
    double y0 = backdrop.outline.rect.y;
    double x1 = backdrop.outline.rect.maxX();
    double y1 = backdrop.outline.rect.maxY();
    // Two opposite corners describe the area on the surface as long as the transformation only
    // scales and moves; the minimum and maximum below also cope with a flipped axis.
    cairo_user_to_device(cairo, &x0, &y0);
    cairo_user_to_device(cairo, &x1, &y1);
    double radiusX = backdrop.radius;
    double radiusY = 0;
    // Only the horizontal result is used, which relies on the scale being the same in both
    // directions.
    cairo_user_to_device_distance(cairo, &radiusX, &radiusY);
    const int surfaceWidth = cairo_image_surface_get_width(target);
    const int surfaceHeight = cairo_image_surface_get_height(target);
    // Rounds outwards to whole pixels and then cuts to the surface: a span from 10.4 to 20.2
    // covers pixels 10 up to, but not including, 21.
    const int left = std::clamp(static_cast<int>(std::floor(std::min(x0, x1))), 0, surfaceWidth);
    const int top = std::clamp(static_cast<int>(std::floor(std::min(y0, y1))), 0, surfaceHeight);
    const int right = std::clamp(static_cast<int>(std::ceil(std::max(x0, x1))), 0, surfaceWidth);
    const int bottom = std::clamp(static_cast<int>(std::ceil(std::max(y0, y1))), 0, surfaceHeight);
    const int width = right - left;
    const int height = bottom - top;
    // Three box passes come close to a Gaussian of the same reach.
    const int radius = static_cast<int>(std::lround(std::abs(radiusX) / 3));
    if (width <= 0 || height <= 0 || radius <= 0) {
        return;
    }
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(target);
    const unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    // Only the covered area is copied, so the blur repeats the area's own border pixels instead of
    // drawing in colours from outside it.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        std::memcpy(&pixels[static_cast<std::size_t>(y) * width],
                    data + static_cast<std::ptrdiff_t>(top + y) * stride + left * 4,
                    static_cast<std::size_t>(width) * 4);
    }
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(pixels, width, height, radius, true);
        boxBlur(pixels, width, height, radius, false);
    }
    // This surface borrows the memory of `pixels`, so it has to be released before the vector goes
    // out of scope.
    cairo_surface_t* blurred =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                            CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_save(cairo);
    // The clip is set while the user transformation is still active; the identity matrix after it
    // lets the blurred pixels land one to one at `left`, `top`.
    addOutline(cairo, backdrop.outline);
    cairo_clip(cairo);
    cairo_identity_matrix(cairo);
    // Replaces the pixels instead of blending, otherwise the sharp original would show through
    // wherever the blurred copy is translucent.
    cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cairo, blurred, left, top);
    cairo_paint(cairo);
    cairo_restore(cairo);
    cairo_surface_destroy(blurred);
}

// Visitor over the command variant. `pango` is borrowed and may be null, in which case texts are
// skipped.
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
        // Without a new sub-path, an existing current point would be joined to the start of the
        // arc by a straight line.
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
        // Drops the current point set for the text, so that it does not leak into the next
        // command's path.
        cairo_new_path(cairo);
    }
    void operator()(const draw::Image& image) const {
        // The command must carry pixels; the pointer is dereferenced unchecked.
        const ImageBuffer& pixels = *image.pixels;
        cairo_surface_t* surface = surfaceOf(pixels);
        cairo_save(cairo);
        cairo_rectangle(cairo, image.rect.x, image.rect.y, image.rect.width, image.rect.height);
        // The paint below has no bounds of its own and the padded pattern extends without end, so
        // the clip is what confines the image to its rectangle.
        cairo_clip(cairo);
        cairo_translate(cairo, image.rect.x, image.rect.y);
        // One unit becomes one image pixel: 200 pixels across a 50-point rectangle give a factor
        // of 0.25.
        cairo_scale(cairo, image.rect.width / pixels.width, image.rect.height / pixels.height);
        cairo_set_source_surface(cairo, surface, 0, 0);
        cairo_pattern_t* pattern = cairo_get_source(cairo);
        // Repeats the edge pixels, so that smooth filtering does not fade the borders into
        // transparency. The pattern belongs to the context and is not destroyed here.
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(pattern, image.interpolation == Interpolation::none
                                              ? CAIRO_FILTER_NEAREST
                                              : CAIRO_FILTER_GOOD);
        cairo_paint(cairo);
        cairo_restore(cairo);
        cairo_surface_destroy(surface);
    }
    void operator()(const draw::PushClip& clip) const {
        // Stays saved until the matching PopClip. Scales use the same stack, so clips and scales
        // have to close in reverse order.
        cairo_save(cairo);
        addOutline(cairo, clip.outline);
        cairo_clip(cairo);
    }
    void operator()(const draw::PopClip&) const { cairo_restore(cairo); }
    void operator()(const draw::PushScale& scale) const {
        cairo_save(cairo);
        // Keeps the anchor fixed: with anchor 10 and scale 2, x = 15 goes to 10 + 2 * 5 = 20,
        // while 10 stays at 10.
        cairo_translate(cairo, scale.anchor.x, scale.anchor.y);
        cairo_scale(cairo, scale.scale, scale.scale);
        cairo_translate(cairo, -scale.anchor.x, -scale.anchor.y);
    }
    void operator()(const draw::PopScale&) const { cairo_restore(cairo); }
    void operator()(const draw::Path& path) const {
        cairo_new_path(cairo);
        for (const draw::Path::Element& element : path.elements) {
            std::visit(
                [&](const auto& e) {
                    using T = std::decay_t<decltype(e)>;
                    if constexpr (std::is_same_v<T, draw::Path::MoveTo>) {
                        cairo_move_to(cairo, e.to.x, e.to.y);
                    } else if constexpr (std::is_same_v<T, draw::Path::LineTo>) {
                        cairo_line_to(cairo, e.to.x, e.to.y);
                    } else if constexpr (std::is_same_v<T, draw::Path::CurveTo>) {
                        cairo_curve_to(cairo, e.control1.x, e.control1.y, e.control2.x,
                                       e.control2.y, e.to.x, e.to.y);
                    } else {
                        // Whatever is not a move, line or curve closes the path, so a new element
                        // type needs its own branch above.
                        cairo_close_path(cairo);
                    }
                },
                element);
        }
        setColor(cairo, path.color);
        if (path.strokeWidth) {
            cairo_set_line_width(cairo, *path.strokeWidth);
            cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cairo);
        } else {
            cairo_fill(cairo);
        }
    }
    // Affects only what earlier commands have drawn; content meant to stay sharp on top has to
    // come later in the list.
    void operator()(const draw::Backdrop& backdrop) const { blurBackdrop(cairo, backdrop); }
};

} // namespace

void paint(cairo_t* cairo, const DrawList& commands, const FontLibrary* fonts) {
    GObjectPtr<PangoContext> text;
    if (fonts != nullptr) {
        text.reset(pango_font_map_create_context(fonts->impl().fontMap.get()));
        pango_text::configure(text.get());
    }
    // The painter holds a plain pointer to the text context, which `text` keeps alive for the
    // whole loop.
    const Painter painter{cairo, text.get()};
    // Cairo keeps its first error in the context and ignores later drawing, so nothing is checked
    // here; a caller reads the status afterwards, as drawOn does.
    for (const draw::Command& command : commands) {
        std::visit(painter, command);
    }
}

} // namespace tovrin::ui::render
