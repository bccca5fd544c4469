#pragma once

#include "route_table.hpp"

namespace tovrin::demo {

// Each area of the service has one file in this folder with one function that adds its routes;
// a new area adds its function here and to serviceRoutes().
void addNetworkRoutes(RouteTable& routes);
void addStoreRoutes(RouteTable& routes);
void addPlayerRoutes(RouteTable& routes);
void addMatchRoutes(RouteTable& routes);
void addLeaderboardRoutes(RouteTable& routes);
void addSkinRoutes(RouteTable& routes);

/// Every call the service answers.
RouteTable serviceRoutes();

} // namespace tovrin::demo
