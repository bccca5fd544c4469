#pragma once

#include "tovrin/demo/http_exchange.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::demo {

/// What a route's handler gets to answer from.
struct RouteRequest {
    const RecordedRequest& request;
    /// Seconds since 1970 (UTC) that the data are generated for.
    std::int64_t nowSeconds;
    /// The {name} segments of the route's pattern, percent-decoded.
    std::map<std::string, std::string, std::less<>> pathParameters;
};

using RouteHandler = std::function<Reply(const RouteRequest&)>;

/// The service's calls by method and path pattern.
///
/// A pattern is a path such as "/api/v1/players/{name}"; a {name} segment matches any one
/// non-empty segment of the path as sent and hands it to the handler percent-decoded. A path that
/// no pattern matches answers 404, one that matches only for other methods answers 405; both
/// with a problem document. A route for GET also answers HEAD.
class RouteTable {
public:
    void add(std::string method, std::string_view pattern, RouteHandler handler);
    Reply dispatch(const RecordedRequest& request, std::int64_t nowSeconds) const;

private:
    struct Route {
        std::string method;
        std::vector<std::string> segments;
        RouteHandler handler;
    };
    std::vector<Route> routes_;
};

/// An RFC 9457 problem document ("application/problem+json") as a reply.
Reply problemReply(int status, std::string_view title, std::string_view detail);

/// `text` with each %XX sequence replaced by its byte; malformed sequences stay as they are.
std::string percentDecoded(std::string_view text);

} // namespace tovrin::demo
