#pragma once

#include "tovrin/demo/http_exchange.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::demo::testing {

/// A plain TCP connection to 127.0.0.1, for checks that an HTTP client library would hide:
/// exact request bytes, header order, bodies cut short.
class RawConnection {
public:
    /// Throws std::runtime_error when the connection is refused.
    explicit RawConnection(std::uint16_t port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    void send(std::string_view bytes);
    /// Everything received until the peer closes the connection; nullopt when it is still open
    /// after `patience`.
    std::optional<std::string> readUntilClosed(std::chrono::milliseconds patience);

private:
    int socket_;
};

/// Whether a TCP connection to 127.0.0.1:port is accepted.
bool acceptsConnections(std::uint16_t port);

/// A response taken apart: status line, header lines and everything after the head.
struct RawResponse {
    int status = 0;
    std::vector<Header> headers;
    std::string body;

    /// The first header called `name`, compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
};
RawResponse parseResponse(std::string_view bytes);

} // namespace tovrin::demo::testing
