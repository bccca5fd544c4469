#pragma once

#include "tovrin/endpoint.hpp"
#include "tovrin/models/network_status.hpp"

namespace tovrin::API {

/// GET "network/status": the game server's figures.
const Endpoint<NetworkStatus>& networkStatus();

} // namespace tovrin::API
