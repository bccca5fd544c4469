#pragma once

// Every call of the community service, one function per call; each builds an Endpoint typed by the
// record its answer decodes into. Calls without arguments are constants, made once on first use.

#include "tovrin/endpoint.hpp"
#include "tovrin/models/network_status.hpp"

namespace tovrin::API {

/// GET "network/status": the game server's figures.
const Endpoint<NetworkStatus>& networkStatus();

} // namespace tovrin::API
