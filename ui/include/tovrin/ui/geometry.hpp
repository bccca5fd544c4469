#pragma once

#include <limits>
#include <optional>

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// Lengths are in points; a renderer multiplies them by its display scale.
inline constexpr double infinity = std::numeric_limits<double>::infinity();

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static constexpr Rect at(Point origin, Size size) {
        return {origin.x, origin.y, size.width, size.height};
    }
    constexpr double maxX() const { return x + width; }
    constexpr double maxY() const { return y + height; }
    constexpr Point center() const { return {x + width / 2, y + height / 2}; }
    constexpr Size size() const { return {width, height}; }
    bool operator==(const Rect&) const = default;
};

struct EdgeInsets {
    double top = 0;
    double leading = 0;
    double bottom = 0;
    double trailing = 0;

    static constexpr EdgeInsets all(double length) { return {length, length, length, length}; }
    bool operator==(const EdgeInsets&) const = default;
};

/// Which edges a length applies to, combinable with `|`.
enum class Edges : unsigned {
    top = 1,
    leading = 2,
    bottom = 4,
    trailing = 8,
    horizontal = leading | trailing,
    vertical = top | bottom,
    all = horizontal | vertical,
};
constexpr Edges operator|(Edges a, Edges b) {
    return static_cast<Edges>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool contains(Edges set, Edges edge) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(edge)) ==
           static_cast<unsigned>(edge);
}

/// The size a parent offers a child, per axis: a length, 0 to ask for the minimum, `infinity` to
/// ask for the maximum, or nothing to ask for the child's ideal length.
struct ProposedSize {
    std::optional<double> width;
    std::optional<double> height;

    static constexpr ProposedSize of(Size size) { return {size.width, size.height}; }
    bool operator==(const ProposedSize&) const = default;
};

enum class HorizontalAlignment { leading, center, trailing };
enum class VerticalAlignment { top, center, bottom, firstTextBaseline, lastTextBaseline };

/// Where a child sits inside a larger frame.
struct Alignment {
    HorizontalAlignment horizontal = HorizontalAlignment::center;
    VerticalAlignment vertical = VerticalAlignment::center;

    static const Alignment center, leading, trailing, top, bottom, topLeading, topTrailing,
        bottomLeading, bottomTrailing;
    bool operator==(const Alignment&) const = default;
};
inline constexpr Alignment Alignment::center{};
inline constexpr Alignment Alignment::leading{HorizontalAlignment::leading};
inline constexpr Alignment Alignment::trailing{HorizontalAlignment::trailing};
inline constexpr Alignment Alignment::top{HorizontalAlignment::center, VerticalAlignment::top};
inline constexpr Alignment Alignment::bottom{HorizontalAlignment::center,
                                             VerticalAlignment::bottom};
inline constexpr Alignment Alignment::topLeading{HorizontalAlignment::leading,
                                                 VerticalAlignment::top};
inline constexpr Alignment Alignment::topTrailing{HorizontalAlignment::trailing,
                                                  VerticalAlignment::top};
inline constexpr Alignment Alignment::bottomLeading{HorizontalAlignment::leading,
                                                    VerticalAlignment::bottom};
inline constexpr Alignment Alignment::bottomTrailing{HorizontalAlignment::trailing,
                                                     VerticalAlignment::bottom};

/// A point in a view's own bounds as fractions of its size: (0, 0) is the top leading corner.
struct UnitPoint {
    double x = 0.5;
    double y = 0.5;
    static const UnitPoint center;
    bool operator==(const UnitPoint&) const = default;
};
inline constexpr UnitPoint UnitPoint::center{};

} // namespace tovrin::ui

#pragma GCC visibility pop
