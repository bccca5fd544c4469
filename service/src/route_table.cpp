/*
 * Splits paths into segments, finds the route for a request and builds problem documents. add()
 * stores a pattern already split; dispatch() splits the request's path the same way and tries the
 * routes in the order they were added, so a literal pattern must be added before a parameter
 * pattern that would also match. Segments are decoded only after the split, so an encoded slash
 * stays inside its segment.
 */
#include "route_table.hpp"

#include "tovrin/demo/json_builder.hpp"

#include <optional>

namespace tovrin::demo {
namespace {

// "/a/b" gives "a" and "b", while "/a/" gives "a" and an empty segment, so a trailing slash makes
// a different path.
std::vector<std::string> segmentsOf(std::string_view path) {
    std::vector<std::string> segments;
    std::size_t start = path.starts_with('/') ? 1 : 0;
    for (;;) {
        const auto slash = path.find('/', start);
        // For the last segment `slash` is npos; the count then reaches past the end and substr
        // cuts it to the rest.
        segments.emplace_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos) {
            return segments;
        }
        start = slash + 1;
    }
}

bool isParameter(std::string_view segment) {
    return segment.size() > 2 && segment.front() == '{' && segment.back() == '}';
}

std::optional<std::map<std::string, std::string, std::less<>>>
match(const std::vector<std::string>& pattern, const std::vector<std::string>& path) {
    if (pattern.size() != path.size()) {
        return std::nullopt;
    }
    std::map<std::string, std::string, std::less<>> parameters;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // An empty segment falls through to the literal comparison, which fails against a text
        // such as "{name}".
        if (isParameter(pattern[i]) && !path[i].empty()) {
            parameters.emplace(pattern[i].substr(1, pattern[i].size() - 2),
                               percentDecoded(path[i]));
        } else if (pattern[i] != path[i]) {
            return std::nullopt;
        }
    }
    return parameters;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::string percentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text: "%41" becomes 4 * 16 + 1 = 65, which is "A", while
        // a final "%4" is copied as it is.
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

Reply problemReply(int status, std::string_view title, std::string_view detail) {
    JsonBuilder json;
    json.beginObject()
        .field("type", "about:blank")
        .field("title", title)
        .field("status", status)
        .field("detail", detail)
        .endObject();
    return Reply{.status = status, .body = json.str(), .contentType = "application/problem+json"};
}

void RouteTable::add(std::string method, std::string_view pattern, RouteHandler handler) {
    routes_.push_back({std::move(method), segmentsOf(pattern), std::move(handler)});
}

Reply RouteTable::dispatch(const RecordedRequest& request, std::int64_t nowSeconds) const {
    const std::vector<std::string> path = segmentsOf(request.path);
    const std::string_view method =
        request.method == "HEAD" ? std::string_view("GET") : std::string_view(request.method);
    std::string allowed;
    for (const Route& route : routes_) {
        auto parameters = match(route.segments, path);
        if (!parameters) {
            continue;
        }
        if (route.method == method) {
            return route.handler(RouteRequest{request, nowSeconds, std::move(*parameters)});
        }
        // A match for another method does not end the search, because a later route may have the
        // same path with the right method. The methods collected here tell 405 from 404.
        allowed += (allowed.empty() ? "" : ", ") + route.method;
    }
    const std::string call = request.method + " " + request.path;
    if (allowed.empty()) {
        return problemReply(404, "Not Found", "No route for " + call);
    }
    Reply reply = problemReply(405, "Method Not Allowed", call + " is not allowed; use " + allowed);
    reply.headers.push_back({"Allow", allowed});
    return reply;
}

} // namespace tovrin::demo
