#pragma once

#include "tovrin/demo/http_exchange.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tovrin::demo {

/// An HTTP/1.1 server with keep-alive on background threads: one thread accepts connections and
/// each connection is served on a thread of its own, so idle keep-alive clients never hold up
/// new ones. Every wait of a connection ends when the server stops.
class HttpServer {
public:
    /// Answers one request. It runs on the connection's thread, several at once.
    using Handler = std::function<Reply(RecordedRequest)>;

    /// How long a connection waits for the client before the server closes it.
    struct Patience {
        /// For the rest of a request that has begun, and for a write to go out.
        std::chrono::seconds transfer{5};
        /// For the next request on a kept-alive connection.
        std::chrono::seconds keepAlive{5};
    };

    /// Listens on host:port at once (port 0: the system chooses). Throws std::runtime_error
    /// naming the address when it cannot listen there.
    HttpServer(const std::string& host, std::uint16_t port, Handler handler);
    HttpServer(const std::string& host, std::uint16_t port, Handler handler, Patience patience);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    std::uint16_t port() const;
    /// TCP connections accepted since start or the last resetConnectionCount().
    std::size_t connectionCount() const;
    void resetConnectionCount();
    /// Closes the listening socket and every connection, then waits for their threads.
    /// Idempotent.
    void stop();

private:
    class Engine;
    std::unique_ptr<Engine> engine_;
};

} // namespace tovrin::demo
