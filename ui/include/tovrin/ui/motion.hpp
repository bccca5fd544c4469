#pragma once

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// A named animation of the kit, as data: an ease-out over `duration` seconds, or a unit-mass
/// spring whose undamped period is `response` seconds, damped by `dampingFraction` of critical
/// damping (below 1 it overshoots slightly), where a new spring takes over a running one over
/// `blendDuration` seconds (0: at once).
struct Motion {
    enum class Curve { easeOut, spring };

    Curve curve = Curve::easeOut;
    double duration = 0;
    double response = 0;
    double dampingFraction = 0;
    double blendDuration = 0;

    static constexpr Motion easeOut(double duration) { return {Curve::easeOut, duration}; }
    static constexpr Motion spring(double response, double dampingFraction,
                                   double blendDuration = 0) {
        return {Curve::spring, 0, response, dampingFraction, blendDuration};
    }

    bool operator==(const Motion&) const = default;

    static const Motion press, hover, popover, reveal, scope, sheet;
};

inline constexpr Motion Motion::press = Motion::easeOut(0.12);
inline constexpr Motion Motion::hover = Motion::easeOut(0.16);
inline constexpr Motion Motion::popover = Motion::easeOut(0.22);
inline constexpr Motion Motion::reveal = Motion::easeOut(0.5);
inline constexpr Motion Motion::scope = Motion::spring(0.36, 0.86);
inline constexpr Motion Motion::sheet = Motion::spring(0.4, 0.94);

} // namespace tovrin::ui

#pragma GCC visibility pop
