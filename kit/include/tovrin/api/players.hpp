#pragma once

#include "tovrin/endpoint.hpp"
#include "tovrin/models/player.hpp"

#include <string_view>

namespace tovrin::API {

/// GET "players/" + the name as one path segment: everything the service shows about a player.
Endpoint<PlayerProfile> player(std::string_view name);

} // namespace tovrin::API
