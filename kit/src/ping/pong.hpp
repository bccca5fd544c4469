#pragma once

#include "tovrin/game_server_status.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace tovrin::ping {

// The game's unconnected ping and pong, every number big-endian:
//   ping: 0x01, timestamp (8 bytes), magic (16), client GUID (8)
//   pong: 0x1c, the ping's timestamp (8), server GUID (8), magic (16), text length (2), text
// The text is the server's status, fields separated by ";" (fields may be missing at the end):
//   edition;message;protocol;version;online;max;server id;sub-message;game mode;game mode
//   number;IPv4 port;IPv6 port;

inline constexpr std::size_t pingBytes = 33;
/// A pong's bytes before its text.
inline constexpr std::size_t pongHeaderBytes = 35;

/// The ping that asks a server for its status; `timestamp` comes back in its pong.
std::array<unsigned char, pingBytes> pingDatagram(std::uint64_t timestamp,
                                                  std::uint64_t clientGUID);

/// A pong that answers one of our pings, read.
struct AnsweredPong {
    std::uint64_t timestamp;
    GameServerStatus status;
};
/// A well-formed pong whose timestamp is none of ours: the answer to another ping.
struct OtherPingsPong {};
/// Anything else; `reason` says what is wrong, as the end of a sentence: "its magic bytes are
/// wrong".
struct MalformedPong {
    std::string reason;
};
using PongReading = std::variant<AnsweredPong, OtherPingsPong, MalformedPong>;

/// Reads a datagram that came from a pinged address as the pong to one of the pings that carried
/// `timestamps`. At most maximumPongBytes are read: a longer datagram is malformed.
PongReading readPong(std::span<const unsigned char> datagram,
                     std::span<const std::uint64_t> timestamps);

/// `text` without the formatting codes of the game: each "§" and the character after it.
std::string withoutFormattingCodes(std::string_view text);

} // namespace tovrin::ping
