/*
 * Builds the complete route table. The account and staff routes get the same SignInBook, because a
 * session issued through the one must be known to the other.
 */
#include "routes/service_routes.hpp"

#include "sign_in.hpp"

namespace tovrin::demo {

RouteTable serviceRoutes() {
    RouteTable routes;
    addNetworkRoutes(routes);
    addStoreRoutes(routes);
    addPlayerRoutes(routes);
    addMatchRoutes(routes);
    addLeaderboardRoutes(routes);
    addSkinRoutes(routes);
    addClubRoutes(routes);
    addTierRoutes(routes);
    const auto signIns = std::make_shared<SignInBook>();
    addAccountRoutes(routes, signIns);
    addStaffRoutes(routes, signIns);
    return routes;
}

} // namespace tovrin::demo
