#include "tovrin/api/matches.hpp"

#include <string>

namespace tovrin::API {

Endpoint<MatchDetail> match(std::int64_t id) {
    return {"matches/" + std::to_string(id), Method::get};
}

} // namespace tovrin::API
