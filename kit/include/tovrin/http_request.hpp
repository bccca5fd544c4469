#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#pragma GCC visibility push(default)

namespace tovrin {

struct HttpHeader {
    std::string name;
    std::string value;
    bool operator==(const HttpHeader&) const = default;
};

/// One HTTP request as the HTTP layer performs it.
struct HttpRequest {
    std::string url;    ///< absolute http or https URL
    std::string method; ///< "GET", "POST", …
    std::vector<HttpHeader> headers;
    std::optional<std::string> body;
    /// Longest time without any progress before the request fails.
    std::chrono::milliseconds timeout{std::chrono::seconds{60}};

    /// The value of a header (names compare case-insensitively), or nothing.
    std::optional<std::string_view> header(std::string_view name) const;
    /// Sets a header, replacing an earlier one of the same name.
    void setHeader(std::string name, std::string value);
};

} // namespace tovrin

#pragma GCC visibility pop
