#pragma once

#include "tovrin/endpoint.hpp"
#include "tovrin/models/match.hpp"

#include <cstdint>

#pragma GCC visibility push(default)

namespace tovrin::API {

/// GET "matches/" + the id in decimal: one match in full.
Endpoint<MatchDetail> match(std::int64_t id);

} // namespace tovrin::API

#pragma GCC visibility pop
