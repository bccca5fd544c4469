/*
 * Registers the network status call, whose body is built for the request's point in time.
 */
#include "routes/service_routes.hpp"
#include "tovrin/demo/demo_data.hpp"

namespace tovrin::demo {

void addNetworkRoutes(RouteTable& routes) {
    routes.add("GET", "/api/v1/network/status", [](const RouteRequest& call) {
        return Reply{.body = networkStatusJSON(call.nowSeconds)};
    });
}

} // namespace tovrin::demo
