#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::demo::testing {

/// The game's unconnected ping with `timestamp`, as a game client sends it.
std::string pingDatagram(std::uint64_t timestamp);

/// A pong taken apart.
struct RawPong {
    std::uint64_t timestamp = 0;
    std::uint64_t serverGUID = 0;
    bool hasMagic = false;
    std::string text; ///< the bytes after the length, as many as it says
};
/// nullopt when `bytes` are not a pong with a length that matches.
std::optional<RawPong> parsePong(std::string_view bytes);

/// A UDP socket of 127.0.0.1 that sends datagrams to one port there and reads what comes back.
class RawDatagrams {
public:
    explicit RawDatagrams(std::uint16_t port);
    ~RawDatagrams();
    RawDatagrams(const RawDatagrams&) = delete;
    RawDatagrams& operator=(const RawDatagrams&) = delete;

    void send(std::string_view datagram);
    /// Sends `datagram`, then gives the next datagram that arrives; nullopt when none has within
    /// `patience` or the port refused it.
    std::optional<std::string> exchange(std::string_view datagram,
                                        std::chrono::milliseconds patience);

private:
    int socket_;
};

} // namespace tovrin::demo::testing
