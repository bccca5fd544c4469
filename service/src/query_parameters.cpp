/*
 * Reads single items out of a raw query string and builds the common error replies for route
 * handlers. queryValue scans the items in order, and limitOf turns what it finds into either a
 * usable number or a ready 400 reply, so callers only have to pass a Reply on.
 */
#include "query_parameters.hpp"

#include "route_table.hpp"

#include <algorithm>
#include <charconv>

namespace tovrin::demo {

std::optional<std::string> queryValue(std::string_view query, std::string_view name) {
    while (!query.empty()) {
        const std::size_t end = std::min(query.find('&'), query.size());
        std::string_view item = query.substr(0, end);
        query.remove_prefix(std::min(end + 1, query.size()));
        const std::size_t equals = std::min(item.find('='), item.size());
        std::string key(item.substr(0, equals));
        // Plus signs are replaced before percent-decoding, so "a%2Bb" still yields "a+b" while
        // "a+b" yields "a b".
        std::ranges::replace(key, '+', ' ');
        if (percentDecoded(key) != name) {
            continue;
        }
        std::string value(item.substr(std::min(equals + 1, item.size())));
        std::ranges::replace(value, '+', ' ');
        return percentDecoded(value);
    }
    return std::nullopt;
}

std::variant<std::size_t, Reply> limitOf(std::string_view query, std::size_t fallback,
                                         std::size_t most) {
    const auto text = queryValue(query, "limit");
    if (!text) {
        return fallback;
    }
    std::size_t limit = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), limit);
    // A number too large for size_t is still a limit above `most`, so it is cut down and not
    // refused.
    if (error == std::errc::result_out_of_range) {
        return most;
    }
    if (error != std::errc() || end != text->data() + text->size() || limit == 0) {
        return badRequest("limit must be a positive whole number, not \"" + *text + "\"");
    }
    return std::min(limit, most);
}

Reply badRequest(std::string_view detail) {
    return problemReply(400, "Bad Request", detail);
}

Reply notFound(std::string_view detail) {
    return problemReply(404, "Not Found", detail);
}

} // namespace tovrin::demo
