#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace tovrin::demo::game {

/// A 64-bit seed from text (FNV-1a), so that a name always grows the same data.
constexpr std::uint64_t seedOf(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

/// Mixes numbers into one well-spread 64-bit value (the splitmix64 finaliser).
constexpr std::uint64_t mix(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

constexpr std::uint64_t mix(std::initializer_list<std::uint64_t> parts) {
    std::uint64_t value = 0x2545f4914f6cdd1dULL;
    for (const std::uint64_t part : parts) {
        value = mix(value ^ part);
    }
    return value;
}

/// A value in [0, 1) from a mixed hash.
constexpr double unitFrom(std::uint64_t hash) {
    return static_cast<double>(hash >> 11) * 0x1.0p-53;
}

/// A deterministic stream of numbers from one seed. Draw at most one number per expression: the
/// order in which operands are evaluated is the compiler's, and the data must not depend on it.
class SeededRandom {
public:
    explicit constexpr SeededRandom(std::uint64_t seed) : state_(seed) {}

    constexpr std::uint64_t next() {
        state_ += 0x9e3779b97f4a7c15ULL;
        return mix(state_);
    }
    /// In [0, 1).
    constexpr double unit() { return unitFrom(next()); }
    /// In [low, high], both included.
    constexpr std::int64_t between(std::int64_t low, std::int64_t high) {
        return low + static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(high - low + 1));
    }
    constexpr bool chance(double probability) { return unit() < probability; }
    /// Roughly normal with mean 0 and deviation 1 (the sum of four uniforms, rescaled).
    constexpr double bell() {
        double sum = -2.0;
        for (int i = 0; i < 4; ++i) {
            sum += unit();
        }
        return sum * 1.7320508;
    }

private:
    std::uint64_t state_;
};

/// `value` rounded to `decimals` decimal places, as the service writes rates.
inline double rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

} // namespace tovrin::demo::game
