// The kit's vector icon set. Every symbol is drawn in a unit square (x to the trailing side, y
// down) of round-capped strokes 0.08 wide and fills, scaled to the square it is given.
#include "symbols/symbol_set.hpp"

#include "tovrin/ui/symbols.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace tovrin::ui::symbols {
namespace {

using std::numbers::pi;
using Elements = std::vector<draw::Path::Element>;

constexpr double strokeWidth = 0.08;

/// Appends a circular arc from `start` to `end` (radians, clockwise on screen) as cubic curves of
/// at most a quarter turn each; moves to its start first when `move`.
void arc(Elements& path, Point center, double radius, double start, double end, bool move) {
    // As y grows downwards, a growing angle turns clockwise on screen: 0 points to the trailing
    // side, pi / 2 straight down.
    const auto at = [&](double angle) {
        return Point{center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
    };
    if (move) {
        path.emplace_back(draw::Path::MoveTo{at(start)});
    }
    // A full circle gives 2 pi / (pi / 2) = 4 pieces. An empty arc still gives one, which keeps
    // the division below from being by zero.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(end - start) / (pi / 2))));
    const double step = (end - start) / pieces;
    // The distance of the control points from their ends that makes a cubic follow the circle: for
    // a quarter turn about 0.5523 times the radius. It takes the sign of `step`, so an arc with
    // `end` below `start` runs the other way.
    const double handle = 4.0 / 3.0 * std::tan(step / 4) * radius;
    for (int i = 0; i < pieces; ++i) {
        const double a = start + step * i;
        const double b = a + step;
        const Point from = at(a);
        const Point to = at(b);
        // Both control points lie on the circle's tangents, ahead of `from` and behind `to`, so
        // neighbouring pieces meet without a corner.
        path.emplace_back(
            draw::Path::CurveTo{{from.x - handle * std::sin(a), from.y + handle * std::cos(a)},
                                {to.x + handle * std::sin(b), to.y - handle * std::cos(b)},
                                to});
    }
}

Elements circle(Point center, double radius) {
    Elements path;
    arc(path, center, radius, 0, 2 * pi, true);
    path.emplace_back(draw::Path::Close{});
    return path;
}

// One part of a symbol in unit coordinates: an outline drawn with `strokeWidth` when `stroked`, a
// filled area otherwise.
struct Piece {
    Elements elements;
    bool stroked;
};

std::vector<Piece> questionmarkCircle() {
    Elements hook{draw::Path::MoveTo{{0.37, 0.39}},
                  draw::Path::CurveTo{{0.37, 0.28}, {0.44, 0.22}, {0.5, 0.22}},
                  draw::Path::CurveTo{{0.57, 0.22}, {0.63, 0.27}, {0.63, 0.35}},
                  draw::Path::CurveTo{{0.63, 0.44}, {0.5, 0.46}, {0.5, 0.57}}};
    // The ring's radius of 0.46 plus half a stroke, 0.04, makes 0.5, so it just touches the edges
    // of the unit square. A larger radius would draw outside it.
    return {{circle({0.5, 0.5}, 0.46), true}, {hook, true}, {circle({0.5, 0.73}, 0.05), false}};
}

std::vector<Piece> wifiExclamationmark() {
    const Point source{0.38, 0.84};
    std::vector<Piece> pieces;
    // With y down, the angles from -0.75 pi to -0.25 pi are the quarter above `source`, so the
    // waves open upwards. The largest peaks at y = 0.84 - 0.56 = 0.28.
    for (const double radius : {0.18, 0.37, 0.56}) {
        Elements wave;
        arc(wave, source, radius, -0.75 * pi, -0.25 * pi, true);
        pieces.push_back({wave, true});
    }
    pieces.push_back({circle(source, 0.06), false});
    pieces.push_back(
        {Elements{draw::Path::MoveTo{{0.9, 0.42}}, draw::Path::LineTo{{0.9, 0.66}}}, true});
    pieces.push_back({circle({0.9, 0.82}, 0.05), false});
    return pieces;
}

std::vector<Piece> playFill() {
    return {{Elements{draw::Path::MoveTo{{0.26, 0.14}}, draw::Path::LineTo{{0.86, 0.5}},
                      draw::Path::LineTo{{0.26, 0.86}}, draw::Path::Close{}},
             false}};
}

// The function builds new pieces at each call, which lets symbolPaths scale and move them without
// changing the symbol for the next caller.
struct Symbol {
    std::string_view name;
    std::vector<Piece> (*pieces)();
};

constexpr std::array<Symbol, 3> symbolSet{{
    {"play.fill", playFill},
    {"questionmark.circle", questionmarkCircle},
    {"wifi.exclamationmark", wifiExclamationmark},
}};

// Taken from `symbolSet` at compile time, so a symbol added there is listed by systemSymbolNames
// without a second edit.
constexpr auto names = [] {
    std::array<std::string_view, symbolSet.size()> list{};
    for (std::size_t i = 0; i < symbolSet.size(); ++i) {
        list[i] = symbolSet[i].name;
    }
    return list;
}();

// Width and height scale separately: a rectangle that is not square stretches the symbol, while
// its stroke follows the width alone.
Point scaled(Point p, Rect square) {
    return {square.x + p.x * square.width, square.y + p.y * square.height};
}

} // namespace

std::optional<std::vector<draw::Path>> symbolPaths(std::string_view name, Rect square, RGBA color) {
    for (const Symbol& symbol : symbolSet) {
        if (symbol.name != name) {
            continue;
        }
        std::vector<draw::Path> paths;
        for (Piece& piece : symbol.pieces()) {
            for (draw::Path::Element& element : piece.elements) {
                std::visit(
                    [&](auto& e) {
                        // Tells the element kinds apart by their members: curves have control
                        // points to scale besides their end, and an element with neither member
                        // passes unchanged.
                        if constexpr (requires { e.control1; }) {
                            e.control1 = scaled(e.control1, square);
                            e.control2 = scaled(e.control2, square);
                        }
                        if constexpr (requires { e.to; }) {
                            e.to = scaled(e.to, square);
                        }
                    },
                    element);
            }
            // The stroke scales with the symbol: in a square 50 wide it is 0.08 * 50 = 4. No width
            // marks a filled piece.
            paths.push_back(
                {std::move(piece.elements), color,
                 piece.stroked ? std::optional(strokeWidth * square.width) : std::nullopt});
        }
        return paths;
    }
    return std::nullopt;
}

} // namespace tovrin::ui::symbols

namespace tovrin::ui {

std::span<const std::string_view> systemSymbolNames() {
    // The span views a constant of static storage, so callers may keep it.
    return symbols::names;
}

} // namespace tovrin::ui
