#include "routes/service_routes.hpp"

namespace tovrin::demo {

RouteTable serviceRoutes() {
    RouteTable routes;
    addNetworkRoutes(routes);
    addStoreRoutes(routes);
    addPlayerRoutes(routes);
    addMatchRoutes(routes);
    addLeaderboardRoutes(routes);
    addSkinRoutes(routes);
    return routes;
}

} // namespace tovrin::demo
