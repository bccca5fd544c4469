#pragma once

#include "route_table.hpp"

#include <memory>

namespace tovrin::demo {

class SignInBook;

// Each area of the service has one file in this folder with one function that adds its routes;
// a new area adds its function here and to serviceRoutes().
void addNetworkRoutes(RouteTable& routes);
void addStoreRoutes(RouteTable& routes);
void addPlayerRoutes(RouteTable& routes);
void addMatchRoutes(RouteTable& routes);
void addLeaderboardRoutes(RouteTable& routes);
void addSkinRoutes(RouteTable& routes);
void addClubRoutes(RouteTable& routes);
void addTierRoutes(RouteTable& routes);
/// The sign-in routes issue the sessions that the account and staff routes accept.
void addAccountRoutes(RouteTable& routes, const std::shared_ptr<SignInBook>& book);
void addStaffRoutes(RouteTable& routes, const std::shared_ptr<const SignInBook>& book);

/// Every call the service answers.
RouteTable serviceRoutes();

} // namespace tovrin::demo
