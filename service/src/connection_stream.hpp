#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <httplib.h>
#include <string>

namespace tovrin::demo {

/// One accepted TCP connection as httplib reads and writes it.
///
/// Every wait also ends when `stopSignal` (a descriptor that becomes readable when the service
/// stops) fires, and from then on reads and writes fail, so no connection outlives the service
/// and nothing more is answered. The bytes httplib consumes since
/// beginRequest() are kept, because httplib's parsed headers lose the order they arrived in.
class ConnectionStream final : public httplib::Stream {
public:
    ConnectionStream(int socket, int stopSignal, std::chrono::microseconds readTimeout,
                     std::chrono::microseconds writeTimeout);
    ConnectionStream(const ConnectionStream&) = delete;
    ConnectionStream& operator=(const ConnectionStream&) = delete;

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

    /// Waits for the first byte of another request; false when none comes within `idleTimeout`
    /// or the service stops.
    bool awaitNextRequest(std::chrono::milliseconds idleTimeout);
    /// Starts a fresh record of consumed bytes; call before each request is parsed.
    void beginRequest();
    /// Everything httplib has read of the current request so far: request line, header lines
    /// and as much of the body as it has taken.
    const std::string& consumedBytes() const { return consumed_; }

private:
    enum class Wait { ready, timedOut, stopping };
    Wait waitFor(short events, std::chrono::microseconds timeout) const;
    ssize_t take(char* ptr, size_t size);

    int socket_;
    int stopSignal_;
    std::chrono::microseconds readTimeout_;
    std::chrono::microseconds writeTimeout_;
    // httplib reads request lines one byte at a time; the buffer saves a system call per byte.
    std::array<char, 16 * 1024> buffer_{};
    std::size_t bufferStart_ = 0;
    std::size_t bufferEnd_ = 0;
    std::string consumed_;
};

} // namespace tovrin::demo
