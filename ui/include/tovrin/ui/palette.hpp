#pragma once

#include "tovrin/ui/color.hpp"

#pragma GCC visibility push(default)

/// The one source of colour of the kit's and the widgets' views. Every member is a constant made at
/// compile time: the same value on every use, from any thread. Adaptive members are written
/// `adaptive(dark, light)`.
namespace tovrin::ui::Palette {

inline constexpr Color background = Color::adaptive({0x090C09}, {0xF6F8F4});
inline constexpr Color sunken = Color::adaptive({0x060806}, {0xEEF2EA});
inline constexpr Color surface = Color::adaptive({0x101510}, {0xFFFFFF});
inline constexpr Color surfaceRaised = Color::adaptive({0x151B14}, {0xFFFFFF});
inline constexpr Color surfaceHover = Color::adaptive({0x1A211A}, {0xF2F5EF});
inline constexpr Color surfaceActive = Color::adaptive({0x202820}, {0xE9EEE4});
inline constexpr Color line = Color::adaptive({0xFFFFFF, 0.07}, {0x0C120B, 0.09});
inline constexpr Color lineStrong = Color::adaptive({0xFFFFFF, 0.13}, {0x0C120B, 0.16});
inline constexpr Color text = Color::adaptive({0xECF1EA}, {0x0C120B});
inline constexpr Color text2 = Color::adaptive({0xAAB6A9}, {0x4A544A});
inline constexpr Color text3 = Color::adaptive({0x8A968A}, {0x5E6A5D});
inline constexpr Color accent = Color::rgb8(168, 240, 56);
inline constexpr Color accentInk = Color::rgb8(10, 18, 6);
inline constexpr Color accentText = Color::adaptive({0xA8F038}, {0x47700D});
inline constexpr Color accentSoft = Color::adaptive({0xA8F038, 0.12}, {0x4F7A10, 0.1});
inline constexpr Color win = Color::adaptive({0x5FD98B}, {0x12703F});
inline constexpr Color loss = Color::adaptive({0xFF6B6B}, {0xB62E2E});
inline constexpr Color warn = Color::adaptive({0xF5B942}, {0xA8710A});
inline constexpr Color gold = Color::adaptive({0xF2C14E}, {0x8A6410});
inline constexpr Color silver = Color::adaptive({0xC6D0D8}, {0x6D7780});
inline constexpr Color bronze = Color::adaptive({0xCF8F4F}, {0x97632F});
inline constexpr Color casual = Color::adaptive({0x62D9FF}, {0x0A6D8F});

} // namespace tovrin::ui::Palette

#pragma GCC visibility pop
