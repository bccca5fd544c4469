/*
 * Turns a stored colour into concrete red, green, blue and alpha values for the light or dark
 * style. Rank-derived colours go through HSV and back, so that only their brightness is limited
 * while hue and saturation stay as they were. The opacity is applied last, whichever kind the
 * colour is.
 */
#include "tovrin/ui/color.hpp"

#include <algorithm>
#include <cmath>

namespace tovrin::ui {
namespace {

struct HSV {
    double hue = 0; // 0…6, in sixths of the circle
    double saturation = 0;
    double value = 0;
};

// The standard hexcone conversion; brightness is the largest channel.
HSV toHSV(RGBA c) {
    const double high = std::max({c.red, c.green, c.blue});
    const double low = std::min({c.red, c.green, c.blue});
    const double range = high - low;
    HSV hsv{0, high > 0 ? range / high : 0, high};
    if (range > 0) {
        if (high == c.red) {
            // Adding 6 keeps the hue from going negative when blue exceeds green: red 1, green 0,
            // blue 0.5 gives -0.5 + 6 = 5.5. Without that wrap, fmod leaves 6.5 as 0.5.
            hsv.hue = std::fmod((c.green - c.blue) / range + 6, 6);
        } else if (high == c.green) {
            hsv.hue = (c.blue - c.red) / range + 2;
        } else {
            hsv.hue = (c.red - c.green) / range + 4;
        }
    }
    return hsv;
}

RGBA toRGB(HSV hsv) {
    const double v = hsv.value;
    const double sector = std::floor(hsv.hue);
    const double f = hsv.hue - sector;
    const double p = v * (1 - hsv.saturation);
    const double q = v * (1 - hsv.saturation * f);
    const double t = v * (1 - hsv.saturation * (1 - f));
    switch (static_cast<int>(sector) % 6) {
    case 0:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    default:
        return {v, p, q};
    }
}

constexpr double lightStyleBrightnessCeiling = 0.62;
constexpr double darkStyleBrightnessFloor = 0.72;

} // namespace

RGBA Color::resolve(InterfaceStyle style) const {
    const bool light = style == InterfaceStyle::light;
    RGBA value;
    if (const auto* fixed = std::get_if<Fixed>(&kind_)) {
        value = fixed->value;
    } else if (const auto* adaptive = std::get_if<Adaptive>(&kind_)) {
        value = light ? adaptive->light : adaptive->dark;
    } else {
        HSV hsv = toHSV(RGBA::packed(std::get<RankDerived>(kind_).rgb));
        // Black has saturation 0, so the dark style lifts it to a grey of 0.72 on all three
        // channels.
        hsv.value = light ? std::min(hsv.value, lightStyleBrightnessCeiling)
                          : std::max(hsv.value, darkStyleBrightnessFloor);
        value = toRGB(hsv);
    }
    value.alpha *= opacity_;
    return value;
}

} // namespace tovrin::ui
