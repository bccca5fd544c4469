#pragma once

#pragma GCC visibility push(default)

/// The spacing scale in points; each step name counts 4-point units.
namespace tovrin::ui::Space {
inline constexpr double s1 = 4;
inline constexpr double s2 = 8;
inline constexpr double s3 = 12;
inline constexpr double s4 = 16;
inline constexpr double s5 = 20;
inline constexpr double s6 = 24;
inline constexpr double s8 = 32;
inline constexpr double s10 = 40;
inline constexpr double s12 = 48;
inline constexpr double s16 = 64;
} // namespace tovrin::ui::Space

/// The corner radius scale in points. Every rounded rectangle of the kit has continuous corners.
namespace tovrin::ui::Radius {
inline constexpr double xs = 6;
inline constexpr double sm = 10;
inline constexpr double md = 14;
inline constexpr double lg = 20;
} // namespace tovrin::ui::Radius

#pragma GCC visibility pop
