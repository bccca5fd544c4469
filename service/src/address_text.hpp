#pragma once

#include <cstdint>
#include <string>

namespace tovrin::demo {

/// "127.0.0.1:8080", "[::1]:8080": a host and port as a URL or a message writes them.
inline std::string describeAddress(const std::string& host, std::uint16_t port) {
    return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" +
           std::to_string(port);
}

} // namespace tovrin::demo
