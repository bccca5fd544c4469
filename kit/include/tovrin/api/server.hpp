#pragma once

#include "tovrin/endpoint.hpp"
#include "tovrin/models/network_status.hpp"

#pragma GCC visibility push(default)

namespace tovrin::API {

/// GET "network/status": the game server's figures.
const Endpoint<NetworkStatus>& networkStatus();

} // namespace tovrin::API

#pragma GCC visibility pop
