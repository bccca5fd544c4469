// Callers' texts in a request: the first text as one path segment of a player's address, the rest
// as a raw path and query items. A segment addresses exactly one resource below its parent, and
// every request either forms or fails with "Bad path ".
#include "tovrin/endpoint.hpp"
#include "tovrin/url_encoding.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view base = "http://127.0.0.1:8080/api/v1/";

/// The texts of the input, separated by NUL bytes.
std::vector<std::string> texts(std::string_view input) {
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const auto end = input.find('\0', start);
        parts.emplace_back(input.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = texts(std::string_view(reinterpret_cast<const char*>(data), size));

    const std::string segment = tovrin::encodePathSegment(parts[0]);
    if (segment.find_first_of("/?#") != std::string::npos) {
        std::abort();
    }
    tovrin::EndpointDescription player{"players/" + segment, tovrin::Method::get, {}, {}};
    const auto request = player.request(base);
    if (!request || request->url != std::string(base) + "players/" + segment) {
        std::abort();
    }

    tovrin::EndpointDescription raw{parts.size() > 1 ? parts[1] : "",
                                    tovrin::Method::post,
                                    {},
                                    parts.size() > 2 ? std::optional(parts[2]) : std::nullopt};
    for (std::size_t index = 3; index + 1 < parts.size(); index += 2) {
        raw.query.push_back({parts[index], parts[index + 1]});
    }
    if (const auto built = raw.request(base)) {
        if (!built->url.starts_with(base)) {
            std::abort();
        }
    } else if (built.error().message() != "Bad path " + raw.path) {
        std::abort();
    }
    return 0;
}
