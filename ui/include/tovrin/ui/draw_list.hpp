#pragma once

#include "tovrin/ui/color.hpp"
#include "tovrin/ui/geometry.hpp"
#include "tovrin/ui/image_buffer.hpp"
#include "tovrin/ui/text_measurer.hpp"
#include "tovrin/ui/view.hpp"

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#pragma GCC visibility push(default)

/// What a laid-out view draws, in order, in points from the canvas's top leading corner, with its
/// colours resolved. Renderers know only these commands.
namespace tovrin::ui::draw {

/// A shape's outline in a frame (a circle is the largest one centred in it).
struct Outline {
    ShapeKind kind = ShapeKind::rectangle;
    Rect rect;
    double cornerRadius = 0;
    CornerStyle cornerStyle = CornerStyle::continuous;
    bool operator==(const Outline&) const = default;
};

struct Fill {
    Outline outline;
    RGBA color;
};
/// A stroke centred on the outline (borders arrive already inset by half their width).
struct Stroke {
    Outline outline;
    RGBA color;
    double width = 1;
};
/// A straight line with round caps.
struct Line {
    Point from;
    Point to;
    RGBA color;
    double width = 1;
};
/// A circular arc with round caps, clockwise from `startAngle` to `endAngle` (radians, 0 pointing
/// to the trailing side, π/2 down).
struct Arc {
    Point center;
    double radius = 0;
    double startAngle = 0;
    double endAngle = 0;
    RGBA color;
    double width = 1;
};
/// Text laid out as `run` says, its box's top leading corner at `origin`; `lines` is what shows.
struct Text {
    TextRun run;
    Point origin;
    RGBA color;
    std::vector<TextLine> lines;
};
struct Image {
    std::shared_ptr<const ImageBuffer> pixels;
    Rect rect;
    Interpolation interpolation = Interpolation::standard;
};
/// A vector outline of straight and cubic segments (a symbol's glyph): filled, or stroked with
/// round caps and joins when `strokeWidth` is set.
struct Path {
    struct MoveTo {
        Point to;
    };
    struct LineTo {
        Point to;
    };
    struct CurveTo {
        Point control1;
        Point control2;
        Point to;
    };
    struct Close {};
    using Element = std::variant<MoveTo, LineTo, CurveTo, Close>;

    std::vector<Element> elements;
    RGBA color;
    std::optional<double> strokeWidth;
};
/// What has been drawn inside the outline so far, blurred over `radius` points (the backdrop of a
/// material or of glass). Renderers that cannot read back what they drew leave it as it is.
struct Backdrop {
    Outline outline;
    double radius = 0;
};
/// Everything up to the matching `PopClip` is clipped to the outline.
struct PushClip {
    Outline outline;
};
struct PopClip {};
/// Everything up to the matching `PopScale` is scaled about `anchor`.
struct PushScale {
    double scale = 1;
    Point anchor;
};
struct PopScale {};

using Command = std::variant<Fill, Stroke, Line, Arc, Text, Image, PushClip, PopClip, PushScale,
                             PopScale, Path, Backdrop>;

} // namespace tovrin::ui::draw

namespace tovrin::ui {

using DrawList = std::vector<draw::Command>;

} // namespace tovrin::ui

#pragma GCC visibility pop
