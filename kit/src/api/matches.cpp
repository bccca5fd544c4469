/*
 * Builds the public call for one match, its number in the path.
 */
#include "tovrin/api/matches.hpp"

#include <string>

namespace tovrin::API {

Endpoint<MatchDetail> match(std::int64_t id) {
    return Endpoint<MatchDetail>("matches/" + std::to_string(id), Method::get).needingNoSignIn();
}

} // namespace tovrin::API
