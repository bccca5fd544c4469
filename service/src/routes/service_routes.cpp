#include "routes/service_routes.hpp"

namespace tovrin::demo {

RouteTable serviceRoutes() {
    RouteTable routes;
    addNetworkRoutes(routes);
    return routes;
}

} // namespace tovrin::demo
