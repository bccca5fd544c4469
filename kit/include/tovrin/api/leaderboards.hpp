#pragma once

#include "tovrin/endpoint.hpp"
#include "tovrin/models/leaderboard.hpp"
#include "tovrin/models/queue.hpp"

#include <cstdint>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin::API {

/// GET "leaderboards/" + the mode key text as one segment, with "queue" then "limit".
Endpoint<Leaderboard> leaderboard(std::string_view mode, Queue queue, std::int64_t limit);

} // namespace tovrin::API

#pragma GCC visibility pop
