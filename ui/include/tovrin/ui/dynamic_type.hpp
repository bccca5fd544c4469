#pragma once

#include <array>
#include <cstddef>

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// The platform's text styles, whose sizes follow the user's text-size setting.
enum class TextStyle {
    largeTitle,
    title,
    title2,
    title3,
    headline,
    body,
    callout,
    subheadline,
    footnote,
    caption,
    caption2,
};

/// The user's text-size setting, smallest first; `large` is the default.
enum class TextSizeCategory {
    xSmall,
    small,
    medium,
    large,
    xLarge,
    xxLarge,
    xxxLarge,
    accessibility1,
    accessibility2,
    accessibility3,
    accessibility4,
    accessibility5,
};

/// The point size of `style` at `category`: the platform's published table, one row per category,
/// one column per style in the order of `TextStyle`.
constexpr double textStyleSize(TextStyle style, TextSizeCategory category) {
    constexpr std::array<std::array<double, 11>, 12> sizes{{
        {31, 25, 19, 17, 14, 14, 13, 12, 12, 11, 11}, // xSmall
        {32, 26, 20, 18, 15, 15, 14, 13, 12, 11, 11}, // small
        {33, 27, 21, 19, 16, 16, 15, 14, 12, 11, 11}, // medium
        {34, 28, 22, 20, 17, 17, 16, 15, 13, 12, 11}, // large
        {36, 30, 24, 22, 19, 19, 18, 17, 15, 14, 13}, // xLarge
        {38, 32, 26, 24, 21, 21, 20, 19, 17, 16, 15}, // xxLarge
        {40, 34, 28, 26, 23, 23, 22, 21, 19, 18, 17}, // xxxLarge
        {44, 38, 34, 31, 28, 28, 26, 25, 23, 22, 20}, // accessibility1
        {48, 43, 39, 37, 33, 33, 32, 30, 27, 26, 24}, // accessibility2
        {52, 48, 44, 43, 40, 40, 38, 36, 33, 32, 29}, // accessibility3
        {56, 53, 50, 49, 47, 47, 44, 42, 38, 37, 34}, // accessibility4
        {60, 58, 56, 55, 53, 53, 51, 49, 44, 43, 40}, // accessibility5
    }};
    return sizes[static_cast<std::size_t>(category)][static_cast<std::size_t>(style)];
}

} // namespace tovrin::ui

#pragma GCC visibility pop
