#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::demo {

struct Header {
    std::string name{};
    std::string value{};
};

/// One request as the service received it, before any decoding.
struct RecordedRequest {
    /// "GET", "POST", …
    std::string method{};
    /// The path as sent, still percent-encoded, e.g. "/api/v1/players/a%20b".
    std::string path{};
    /// The raw query string as sent, without '?'; "" when there is none.
    std::string query{};
    /// Header lines in the order they arrived, names spelled as the client spelled them.
    std::vector<Header> headers{};
    std::string body{};

    /// The value of the first header called `name`, compared without regard to case.
    std::optional<std::string> header(std::string_view name) const;
};

/// A complete answer to one request. Every member has a default, so that designated
/// initializers such as Reply{.status = 503} stay free of -Wmissing-field-initializers.
struct Reply {
    int status = 200;
    /// Further headers, e.g. Location for a redirect. Content-Type and Content-Length come from
    /// `contentType` and `body`.
    std::vector<Header> headers{};
    std::string body{};
    /// Answers go out uncompressed, as most of the service's small answers do. A client that asks
    /// for compression gets it for exactly "application/json" (the HTTP server compresses that
    /// type and not the one with a charset).
    std::string contentType = "application/json; charset=utf-8";
    /// Wait this long before answering. When the service stops during the wait, the request is
    /// not answered and its connection is closed.
    std::chrono::milliseconds delay{0};
    /// When set: announce the full Content-Length, send only this many body bytes (at most the
    /// whole body), then close the connection.
    std::optional<std::size_t> closeAfterBytes{};
};

} // namespace tovrin::demo
