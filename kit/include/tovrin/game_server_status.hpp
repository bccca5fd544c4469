#pragma once

#include <cstdint>
#include <optional>
#include <string>

#pragma GCC visibility push(default)

namespace tovrin {

/// What a game server says of itself when pinged (tovrin/game_ping.hpp). Its texts are UTF-8 with
/// the server's formatting codes (a "§" and the character after it) removed; they are still the
/// server's own words, so a program shows them through displayText. An optional field is absent
/// when the server left it out or sent it empty.
struct GameServerStatus {
    /// The edition the server runs, "MCPE" or "MCEE".
    std::string edition{};
    std::string messageOfTheDay{};
    /// The version of the game's network protocol the server speaks.
    int protocol = 0;
    /// The game's version, "1.21.50".
    std::string version{};
    int playersOnline = 0;
    int maxPlayers = 0;
    /// The message's second line; most servers send their world's name.
    std::optional<std::string> subMessageOfTheDay{};
    /// "Survival", "Creative", …
    std::optional<std::string> gameMode{};
    std::optional<int> gameModeNumber{};
    std::optional<std::uint16_t> portIPv4{};
    std::optional<std::uint16_t> portIPv6{};

    bool operator==(const GameServerStatus&) const = default;
};

} // namespace tovrin

#pragma GCC visibility pop
