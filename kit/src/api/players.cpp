#include "tovrin/api/players.hpp"

#include "tovrin/url_encoding.hpp"

namespace tovrin::API {

Endpoint<PlayerProfile> player(std::string_view name) {
    return Endpoint<PlayerProfile>("players/" + encodePathSegment(name), Method::get);
}

} // namespace tovrin::API
