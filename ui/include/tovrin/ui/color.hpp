#pragma once

#include <cstdint>
#include <variant>

#pragma GCC visibility push(default)

namespace tovrin::ui {

/// The interface style a colour is resolved for. Only light differs: unspecified resolves as dark.
enum class InterfaceStyle { unspecified = 0, light = 1, dark = 2 };

/// Red, green, blue and alpha in 0…1, sRGB, not premultiplied.
struct RGBA {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    /// The channels of a 24-bit 0xRRGGBB value; bits above the low 24 are ignored.
    static constexpr RGBA packed(std::uint32_t rgb, double alpha = 1) {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                alpha};
    }
    bool operator==(const RGBA&) const = default;
};

/// One half of an adaptive colour: a packed 24-bit RGB value and its alpha.
struct PackedRGB {
    std::uint32_t rgb = 0;
    double alpha = 1;
    bool operator==(const PackedRGB&) const = default;
};

/// A colour of the kit: fixed, adaptive (one value per interface style) or rank-derived (a 24-bit
/// value whose brightness is clamped for the style). An immutable value, resolved when drawn.
class Color {
public:
    struct Fixed {
        RGBA value;
        bool operator==(const Fixed&) const = default;
    };
    struct Adaptive {
        RGBA light;
        RGBA dark;
        bool operator==(const Adaptive&) const = default;
    };
    struct RankDerived {
        std::uint32_t rgb;
        bool operator==(const RankDerived&) const = default;
    };
    using Kind = std::variant<Fixed, Adaptive, RankDerived>;

    static constexpr Color fixed(RGBA value) { return Color{Fixed{value}}; }
    /// A fixed colour from 8-bit channels.
    static constexpr Color rgb8(int red, int green, int blue, double alpha = 1) {
        return fixed({red / 255.0, green / 255.0, blue / 255.0, alpha});
    }
    /// The adaptive-colour constructor: `dark` is used for the dark and unspecified styles.
    static constexpr Color adaptive(PackedRGB dark, PackedRGB light) {
        return Color{
            Adaptive{RGBA::packed(light.rgb, light.alpha), RGBA::packed(dark.rgb, dark.alpha)}};
    }
    /// A rank colour: `rgb`'s low 24 bits, re-coloured by brightness when resolved.
    static constexpr Color rankDerived(std::uint32_t rgb) {
        return Color{RankDerived{rgb & 0xFFFFFF}};
    }

    /// The same colour with its alpha multiplied by `factor` in every style.
    constexpr Color opacity(double factor) const {
        Color copy = *this;
        copy.opacity_ *= factor;
        return copy;
    }

    /// The channels this colour has in `style`.
    RGBA resolve(InterfaceStyle style) const;

    constexpr const Kind& kind() const { return kind_; }
    bool operator==(const Color&) const = default;

private:
    explicit constexpr Color(Kind kind) : kind_(kind) {}
    Kind kind_;
    double opacity_ = 1;
};

/// The platform's own label colours, which views use where they set none (black on light, white on
/// dark) and which the accessory families are drawn in.
namespace system_color {
inline constexpr Color primary = Color::adaptive({0xFFFFFF, 1}, {0x000000, 1});
inline constexpr Color secondary = Color::adaptive({0xEBEBF5, 0.6}, {0x3C3C43, 0.6});
/// The tint of controls that set none (bordered buttons).
inline constexpr Color tint = Color::adaptive({0x0A84FF}, {0x007AFF});
} // namespace system_color

} // namespace tovrin::ui

#pragma GCC visibility pop
