// The platform's controls, drawn as still frames: the circular accessory gauge, the activity
// indicator, the unavailable-content layout and buttons.
#include "layout/engine.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tovrin::ui::engine {
namespace {

using std::numbers::pi;

constexpr double idealGaugeSide = 58;
/// The ring is open at the bottom over a quarter turn.
constexpr double gaugeStart = 0.75 * pi;
// Angles grow clockwise because y points down: the ring runs from 135 degrees at the bottom left,
// over the top, to 405 degrees at the bottom right.
constexpr double gaugeSweep = 1.5 * pi;

constexpr int spinnerSpokes = 8;

} // namespace

Size gaugeSize(ProposedSize proposal) {
    // A missing length falls back to the ideal and the shorter one wins: a width of 100 with no
    // height gives 58 by 58, a width of 40 gives 40 by 40.
    const double side =
        std::min(proposal.width.value_or(idealGaugeSide), proposal.height.value_or(idealGaugeSide));
    return {side, side};
}

void placeGauge(Engine& engine, const nodes::Gauge& gauge, Rect bounds,
                const Surroundings& around) {
    const InterfaceStyle style = engine.environment().interfaceStyle;
    const double side = std::min(bounds.width, bounds.height);
    if (side <= 0) {
        return;
    }
    const Point center = bounds.center();
    const double ringWidth = side * 0.09;
    // The radius reaches the middle of the line, so the ring's outer edge touches the bounds: at
    // 58 the line is 5.22 wide, and 26.39 + 2.61 = 29.
    const double radius = side / 2 - ringWidth / 2;
    const double range = gauge.maximum - gauge.minimum;
    // An empty or reversed range counts as 0 instead of being divided by, and a value outside the
    // range stops at the nearer end.
    const double fraction =
        range > 0 ? std::clamp((gauge.value - gauge.minimum) / range, 0.0, 1.0) : 0.0;

    engine.draw(draw::Arc{center, radius, gaugeStart, gaugeStart + gaugeSweep,
                          around.foreground.opacity(0.3).resolve(style), ringWidth});
    if (fraction > 0) {
        engine.draw(draw::Arc{center, radius, gaugeStart, gaugeStart + gaugeSweep * fraction,
                              around.foreground.resolve(style), ringWidth});
    }
    // The marker of the current value: a dot on the ring.
    const double angle = gaugeStart + gaugeSweep * fraction;
    // For 25 in a range of 0 to 100 the angle is 202.5 degrees: left of the centre and a little
    // above it.
    const Point marker{center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
    engine.draw(draw::Fill{
        outline(Shape::circle(), Rect{marker.x - ringWidth * 0.7, marker.y - ringWidth * 0.7,
                                      ringWidth * 1.4, ringWidth * 1.4}),
        around.foreground.resolve(style)});

    // The current value in the ring's inner square, the label in the gap at the bottom.
    const double inner = (radius - ringWidth / 2) * std::numbers::sqrt2;
    // A square inside a circle of radius r has sides of r times the root of 2: at 58 the hole's
    // radius is 23.78 and the box is 33.6 wide.
    const Rect valueBox{center.x - inner / 2, center.y - inner / 2, inner, inner};
    // Remembered sizes are keyed by node address, so sizing and placing need the very same styled
    // view. The reference stays valid while the second label is added, as map entries do not move.
    const View& value = engine.decorated(gauge.currentValueLabel, around, [&] {
        return gauge.currentValueLabel.font(Font::system(side * 0.3, FontWeight::medium))
            .lineLimit(1)
            .minimumScaleFactor(0.5);
    });
    const Rect labelBox{center.x - side * 0.2, bounds.y + side * 0.74, side * 0.4, side * 0.24};
    const View& label = engine.decorated(gauge.label, around, [&] {
        return gauge.label.font(Font::system(side * 0.16, FontWeight::semibold))
            .lineLimit(1)
            .minimumScaleFactor(0.5);
    });
    for (const auto& [view, box] : {std::pair{&value, valueBox}, std::pair{&label, labelBox}}) {
        const ProposedSize offer = ProposedSize::of(box.size());
        // A label that chooses more than its box overflows it evenly on both sides.
        const Size chosen = engine.size(*view, offer, around);
        engine.place(*view, Rect::at(aligned(chosen, box, Alignment::center), chosen), offer,
                     around);
    }
}

Size progressSize(const nodes::Progress& progress) {
    const double side = progress.size == ControlSize::large ? 37 : 20;
    return {side, side};
}

void drawProgress(Engine& engine, const nodes::Progress& progress, Rect bounds,
                  const Surroundings&) {
    const Size size = progressSize(progress);
    const Point center = bounds.center();
    const double outer = size.width / 2;
    const double width = size.width * 0.09;
    for (int spoke = 0; spoke < spinnerSpokes; ++spoke) {
        // The first spoke points straight up and the others follow clockwise, 45 degrees apart,
        // fading from full opacity to 1 - 0.75 * 7 / 8, about 0.34.
        const double angle = -pi / 2 + 2 * pi * spoke / spinnerSpokes;
        const double fade = 1 - 0.75 * spoke / spinnerSpokes; // the still frame's trail
        const Point direction{std::cos(angle), std::sin(angle)};
        engine.draw(draw::Line{
            {center.x + direction.x * outer * 0.5, center.y + direction.y * outer * 0.5},
            {center.x + direction.x * (outer - width / 2),
             center.y + direction.y * (outer - width / 2)},
            system_color::secondary.opacity(fade).resolve(engine.environment().interfaceStyle),
            width});
    }
}

View contentUnavailableTree(const nodes::ContentUnavailable& content) {
    return VStack(
               {.spacing = 16},
               {
                   VStack(
                       {.spacing = 12},
                       {
                           View(Image::system(content.systemImage))
                               .font(Font::system(48, FontWeight::regular))
                               .foregroundColor(system_color::secondary),
                           Text::localized(content.titleKey)
                               .font(Font::system(TextStyle::title2).withWeight(FontWeight::bold)),
                       }),
                   content.description.font(Font::system(TextStyle::subheadline))
                       .foregroundColor(system_color::secondary),
                   content.actions,
               })
        .padding();
}

View buttonTree(const nodes::Button& button, const Surroundings& around, bool pressed) {
    // The style decides the whole look, the pressed one included; without an inherited style the
    // plain one is used.
    const ButtonStyle style = around.buttonStyle.value_or(ButtonStyle::plain());
    return style.body(ButtonConfiguration{button.label, pressed});
}

void drawGlass(Engine& engine, const nodes::GlassEffect& glass, Rect bounds) {
    // The regular glass: a light blur of what lies behind, a faint sheen, the tint, and a bright
    // rim inside the edge.
    constexpr Color sheen = Color::adaptive({0xFFFFFF, 0.08}, {0xFFFFFF, 0.22});
    constexpr Color rim = Color::adaptive({0xFFFFFF, 0.22}, {0xFFFFFF, 0.6});
    const InterfaceStyle style = engine.environment().interfaceStyle;
    const draw::Outline shape = outline(glass.shape, bounds);
    // Later commands paint over earlier ones, so the blur comes first; `place` adds the child
    // after this function returns, on top of the glass.
    engine.draw(draw::Backdrop{shape, 8});
    engine.draw(draw::Fill{shape, sheen.resolve(style)});
    if (glass.glass.tint) {
        engine.draw(draw::Fill{shape, glass.glass.tint->opacity(0.35).resolve(style)});
    }
    // Half a point of inset on each side keeps a line one point wide within the bounds; the size
    // stops at 0 for bounds narrower than a point.
    draw::Outline edge =
        outline(glass.shape, Rect{bounds.x + 0.5, bounds.y + 0.5, std::max(bounds.width - 1, 0.0),
                                  std::max(bounds.height - 1, 0.0)});
    // The radius shrinks with the inset so that the rim's corners stay concentric with the
    // shape's: 20 becomes 19.5.
    edge.cornerRadius = std::max(edge.cornerRadius - 0.5, 0.0);
    engine.draw(draw::Stroke{edge, rim.resolve(style), 1});
}

} // namespace tovrin::ui::engine
