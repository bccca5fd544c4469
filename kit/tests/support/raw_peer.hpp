#pragma once

#include <arpa/inet.h>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <netinet/in.h>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace tovrin::testing {

/// Binds `socket` to a free port of 127.0.0.1 and answers the port's number; 0 when it cannot.
inline std::uint16_t bindToLoopback(int socket) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return 0;
    }
    return ntohs(address.sin_port);
}

/// A socket listening on a free port of 127.0.0.1, whose number it writes to `port`.
inline int listenOnLoopback(std::uint16_t& port) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    port = bindToLoopback(listener);
    if (port == 0 || ::listen(listener, 4) != 0) {
        if (listener >= 0) {
            ::close(listener);
        }
        throw std::runtime_error("cannot listen on loopback");
    }
    return listener;
}

/// A port of 127.0.0.1 held for a service that starts later: bound and not listening, so that a
/// connection is refused until the service listens there (it binds with SO_REUSEADDR too).
class ReservedPort {
public:
    ReservedPort() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const int on = 1;
        ::setsockopt(socket_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        port_ = bindToLoopback(socket_);
        if (port_ == 0) {
            if (socket_ >= 0) {
                ::close(socket_);
            }
            throw std::runtime_error("cannot reserve a port on loopback");
        }
    }
    ~ReservedPort() { ::close(socket_); }
    ReservedPort(const ReservedPort&) = delete;
    ReservedPort& operator=(const ReservedPort&) = delete;

    std::uint16_t port() const { return port_; }

private:
    int socket_;
    std::uint16_t port_ = 0;
};

/// A loopback peer for what the demo service cannot do: it takes one connection, reads one request
/// (headers and a Content-Length body), then either answers with exactly the bytes it was given and
/// closes, or hands the connection to a script (which may trickle bytes, stall until the peer is
/// destroyed, or reset the connection).
class RawPeer {
public:
    /// What the peer does with a connection once the request has arrived; `stop` is requested when
    /// the peer is destroyed. The connection is closed after the script returns.
    using Script = std::function<void(int connection, std::stop_token stop)>;

    explicit RawPeer(std::string answer)
        : RawPeer([answer = std::move(answer)](int connection, std::stop_token) {
              sendAll(connection, answer);
          }) {}

    explicit RawPeer(Script script) : listener_(listenOnLoopback(port_)) {
        thread_ = std::jthread([this, script = std::move(script)](std::stop_token stop) {
            const int connection = ::accept(listener_, nullptr, nullptr);
            request_.set_value(readRequest(connection));
            if (connection >= 0) {
                script(connection, stop);
                ::close(connection);
            }
        });
    }
    ~RawPeer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api/v1/"; }
    /// The request's bytes as received, once it has arrived.
    std::string request() { return received_.get(); }

    /// A whole answer of 200 OK whose body is the JSON `body`.
    static std::string jsonAnswer(std::string_view body) {
        return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
    }

    /// Sends all of `bytes`; false when the client has gone.
    static bool sendAll(int connection, std::string_view bytes) {
        while (!bytes.empty()) {
            const auto sent = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    /// Waits, holding the connection open and silent, until the peer is destroyed.
    static void stall(const std::stop_token& stop) {
        std::mutex mutex;
        std::condition_variable_any stopped;
        std::unique_lock lock(mutex);
        stopped.wait(lock, stop, [] { return false; });
    }

    /// Makes the coming close a reset (RST) instead of an orderly end of the stream.
    static void resetOnClose(int connection) {
        const linger abort{1, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }

private:
    static std::string readRequest(int connection) {
        std::string bytes;
        char buffer[4096];
        std::size_t expected = std::string::npos;
        while (bytes.size() < expected) {
            const auto count = ::recv(connection, buffer, sizeof buffer, 0);
            if (count <= 0) {
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(count));
            const auto end = bytes.find("\r\n\r\n");
            if (end != std::string::npos && expected == std::string::npos) {
                const auto at = bytes.find("Content-Length: ");
                const std::size_t body =
                    at != std::string::npos && at < end ? std::stoul(bytes.substr(at + 16)) : 0;
                expected = end + 4 + body;
            }
        }
        return bytes;
    }

    std::uint16_t port_ = 0;
    int listener_ = -1;
    std::promise<std::string> request_;
    std::future<std::string> received_ = request_.get_future();
    std::jthread thread_;
};

} // namespace tovrin::testing
