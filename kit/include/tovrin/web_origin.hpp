#pragma once

#include <optional>
#include <string>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin {

/// Where an http or https URL leads: its scheme, host and port in lower case (an IPv6 address in
/// brackets, the scheme's default port left out), and its path as written.
struct WebOrigin {
    std::string scheme;
    std::string host;
    std::optional<std::string> port;
    std::string path;

    /// "scheme://host[:port]"
    std::string text() const;
    /// Whether the host can only be this machine: 127.0.0.0/8, ::1 or "localhost".
    bool isLoopback() const;

    /// The origin of `url`, or nothing when it is not an http or https URL with a host, as
    /// libcurl's URL parser reads it.
    static std::optional<WebOrigin> of(std::string_view url);
};

} // namespace tovrin

#pragma GCC visibility pop
