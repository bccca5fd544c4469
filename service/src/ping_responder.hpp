#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tovrin::demo {

/// Answers the game's unconnected pings on a UDP socket from a background thread, as a game
/// server does: a ping (0x01, timestamp, magic bytes, client GUID) gets a pong (0x1c, the ping's
/// timestamp, the server's GUID, the magic bytes, the server's text) sent back to where it came
/// from. Anything else is ignored.
class PingResponder {
public:
    /// The server's text for a pong, asked once per ping, given the port that answers.
    using ServerText = std::function<std::string(std::uint16_t port)>;

    /// Binds host:port at once (port 0: the system chooses). Throws std::system_error naming the
    /// address, with the error of the bind, when it cannot.
    PingResponder(const std::string& host, std::uint16_t port, ServerText text);
    /// Stops and waits for its thread.
    ~PingResponder();
    PingResponder(const PingResponder&) = delete;
    PingResponder& operator=(const PingResponder&) = delete;

    std::uint16_t port() const;
    /// Closes the socket, so that later pings are refused. Idempotent.
    void stop();

private:
    class Engine;
    std::unique_ptr<Engine> engine_;
};

} // namespace tovrin::demo
