// Outlines as Cairo paths. A continuous ("smoothed") corner is not a circular arc: it starts
// k·r from the corner and bends in three cubic curves, which keeps the curvature continuous where
// the corner meets the edges. The radius is first clamped so that two corners fit on each side;
// a capsule has semicircular ends.
#include "render/png_svg/cairo_painter.hpp"

#include <algorithm>
#include <array>
#include <numbers>

namespace tovrin::ui::render {
namespace {

constexpr double k = 1.528665;

struct CornerPoint {
    double along; ///< back from the corner along the edge the path arrives on, in radii
    double out;   ///< from the corner along the edge it leaves on, in radii
};

// One corner: the line's end, then three curves of (control, control, end).
constexpr CornerPoint start{k, 0};
constexpr std::array<std::array<CornerPoint, 3>, 3> curves{{
    {{{1.08849296, 0}, {0.86840694, 0}, {0.63149379, 0.07491139}}},
    {{{0.37282383, 0.16905956}, {0.16905956, 0.37282383}, {0.07491139, 0.63149379}}},
    {{{0, 0.86840694}, {0, 1.08849296}, {0, k}}},
}};

struct Corner {
    Point at;
    Point arriving; ///< the direction of travel on the arriving edge
    Point leaving;
};

Point place(const Corner& corner, CornerPoint point, double radius) {
    return {corner.at.x - point.along * radius * corner.arriving.x +
                point.out * radius * corner.leaving.x,
            corner.at.y - point.along * radius * corner.arriving.y +
                point.out * radius * corner.leaving.y};
}

void continuousRectangle(cairo_t* cairo, const Rect& r, double radius) {
    radius = std::min(radius, std::min(r.width, r.height) / (2 * k));
    if (radius <= 0) {
        cairo_rectangle(cairo, r.x, r.y, r.width, r.height);
        return;
    }
    const std::array<Corner, 4> corners{{
        {{r.maxX(), r.y}, {1, 0}, {0, 1}},
        {{r.maxX(), r.maxY()}, {0, 1}, {-1, 0}},
        {{r.x, r.maxY()}, {-1, 0}, {0, -1}},
        {{r.x, r.y}, {0, -1}, {1, 0}},
    }};
    cairo_new_sub_path(cairo);
    const Point first = place(corners.back(), curves.back().back(), radius);
    cairo_move_to(cairo, first.x, first.y);
    for (const Corner& corner : corners) {
        const Point lineEnd = place(corner, start, radius);
        cairo_line_to(cairo, lineEnd.x, lineEnd.y);
        for (const auto& curve : curves) {
            const Point a = place(corner, curve[0], radius);
            const Point b = place(corner, curve[1], radius);
            const Point c = place(corner, curve[2], radius);
            cairo_curve_to(cairo, a.x, a.y, b.x, b.y, c.x, c.y);
        }
    }
    cairo_close_path(cairo);
}

void circularRectangle(cairo_t* cairo, const Rect& r, double radius) {
    using std::numbers::pi;
    radius = std::min(radius, std::min(r.width, r.height) / 2);
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, r.maxX() - radius, r.y + radius, radius, -pi / 2, 0);
    cairo_arc(cairo, r.maxX() - radius, r.maxY() - radius, radius, 0, pi / 2);
    cairo_arc(cairo, r.x + radius, r.maxY() - radius, radius, pi / 2, pi);
    cairo_arc(cairo, r.x + radius, r.y + radius, radius, pi, 3 * pi / 2);
    cairo_close_path(cairo);
}

} // namespace

void addOutline(cairo_t* cairo, const draw::Outline& outline) {
    const Rect& r = outline.rect;
    switch (outline.kind) {
    case ShapeKind::rectangle:
        cairo_rectangle(cairo, r.x, r.y, r.width, r.height);
        break;
    case ShapeKind::circle:
        cairo_new_sub_path(cairo);
        cairo_arc(cairo, r.center().x, r.center().y, std::min(r.width, r.height) / 2, 0,
                  2 * std::numbers::pi);
        cairo_close_path(cairo);
        break;
    case ShapeKind::capsule:
        circularRectangle(cairo, r, std::min(r.width, r.height) / 2);
        break;
    case ShapeKind::roundedRectangle:
        if (outline.cornerStyle == CornerStyle::continuous) {
            continuousRectangle(cairo, r, outline.cornerRadius);
        } else {
            circularRectangle(cairo, r, outline.cornerRadius);
        }
        break;
    }
}

} // namespace tovrin::ui::render
