#pragma once

#include "tovrin/json/record.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin {

/// The identifier of a game mode exactly as the service spells it ("no_debuff", "the_bridge", …).
/// Any text is a key, the empty text included; nothing is folded, trimmed or checked. In JSON a key
/// is one bare string. Keys compare and hash by their exact text.
struct ModeKey {
    std::string rawValue;

    constexpr ModeKey() = default;
    constexpr explicit ModeKey(std::string text) : rawValue(std::move(text)) {}
    /// From a text literal: `ModeKey key = "sumo";`
    constexpr ModeKey(const char* literal) : rawValue(literal) {}

    bool operator==(const ModeKey&) const = default;
    auto operator<=>(const ModeKey&) const = default;

    // The sixteen modes the client knows by name.
    static const ModeKey noDebuff;
    static const ModeKey boxing;
    static const ModeKey frizmine;
    static const ModeKey fireballFight;
    static const ModeKey mlgRush;
    static const ModeKey hct;
    static const ModeKey noDebuffFly;
    static const ModeKey sumo;
    static const ModeKey resistance;
    static const ModeKey build;
    static const ModeKey mace;
    static const ModeKey theBridge;
    static const ModeKey bedFight;
    static const ModeKey battleRush;
    static const ModeKey skywarsOres;
    static const ModeKey actionPack;
};

// Constant-initialised, so they are ready before any other object of the program is made. Clang
// cannot evaluate libstdc++ 12's short strings at compile time; its builds (the fuzz targets)
// initialise the keys when the program starts.
#if defined(__clang__) && defined(_GLIBCXX_RELEASE) && _GLIBCXX_RELEASE <= 12
#define TOVRIN_MODE_KEY inline const
#else
#define TOVRIN_MODE_KEY inline constexpr
#endif
TOVRIN_MODE_KEY ModeKey ModeKey::noDebuff{"no_debuff"};
TOVRIN_MODE_KEY ModeKey ModeKey::boxing{"boxing"};
TOVRIN_MODE_KEY ModeKey ModeKey::frizmine{"frizmine"};
TOVRIN_MODE_KEY ModeKey ModeKey::fireballFight{"fireball_fight"};
TOVRIN_MODE_KEY ModeKey ModeKey::mlgRush{"mlg_rush"};
TOVRIN_MODE_KEY ModeKey ModeKey::hct{"hct"};
TOVRIN_MODE_KEY ModeKey ModeKey::noDebuffFly{"no_debuff_fly"};
TOVRIN_MODE_KEY ModeKey ModeKey::sumo{"sumo"};
TOVRIN_MODE_KEY ModeKey ModeKey::resistance{"resistance"};
TOVRIN_MODE_KEY ModeKey ModeKey::build{"build"};
TOVRIN_MODE_KEY ModeKey ModeKey::mace{"mace"};
TOVRIN_MODE_KEY ModeKey ModeKey::theBridge{"the_bridge"};
TOVRIN_MODE_KEY ModeKey ModeKey::bedFight{"bed_fight"};
TOVRIN_MODE_KEY ModeKey ModeKey::battleRush{"battle_rush"};
TOVRIN_MODE_KEY ModeKey ModeKey::skywarsOres{"skywars_ores"};
TOVRIN_MODE_KEY ModeKey ModeKey::actionPack{"action_pack"};
#undef TOVRIN_MODE_KEY

} // namespace tovrin

template <>
struct std::hash<tovrin::ModeKey> {
    std::size_t operator()(const tovrin::ModeKey& key) const noexcept {
        return std::hash<std::string>{}(key.rawValue);
    }
};

namespace tovrin {

/// A game mode as people see it. Not sent or received: made from a key by Mode::of.
struct Mode {
    /// One against one, or in parties. Its raw texts are "1v1" and "party"
    /// (json::fromWire<Mode::Bracket> yields nothing for any other text).
    enum class Bracket { solo, party };

    ModeKey key;
    std::string name;
    Bracket bracket = Bracket::solo;

    /// Modes are listed by their key.
    const ModeKey& id() const { return key; }
    /// The image of the mode in the application's assets: "Modes/" and the key's text unchanged.
    std::string icon() const { return "Modes/" + key.rawValue; }

    bool operator==(const Mode&) const = default;

    /// The sixteen modes the client knows, by key. Built once, on first use, from any thread.
    static const std::unordered_map<ModeKey, Mode>& catalogue();
    /// The thirteen modes that have Elo ladders, in display order.
    static const std::vector<Mode>& ladders();
    /// The three modes that have tier boards, in display order.
    static const std::vector<Mode>& tiers();

    /// The catalogue's mode for `key`; for any other key a solo mode named after the key's words:
    /// "sky_wars" and "__SKY__wars_" are both "Sky Wars".
    static Mode of(const ModeKey& key);
};

} // namespace tovrin

template <>
struct tovrin::json::WireNames<tovrin::Mode::Bracket> {
    static constexpr std::array table{
        std::pair{tovrin::Mode::Bracket::solo, std::string_view{"1v1"}},
        std::pair{tovrin::Mode::Bracket::party, std::string_view{"party"}}};
};

template <>
struct std::hash<tovrin::Mode> {
    std::size_t operator()(const tovrin::Mode& mode) const noexcept {
        std::size_t seed = std::hash<tovrin::ModeKey>{}(mode.key);
        tovrin::json::detail::combine(seed, std::hash<std::string>{}(mode.name));
        tovrin::json::detail::combine(
            seed, std::hash<std::string_view>{}(tovrin::json::toWire(mode.bracket)));
        return seed;
    }
};

#pragma GCC visibility pop
