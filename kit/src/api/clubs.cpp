#include "tovrin/api/clubs.hpp"

#include "tovrin/url_encoding.hpp"

#include <string>

namespace tovrin::API {

namespace {
std::vector<QueryItem> limitQuery(std::int64_t limit) {
    return {{"limit", std::to_string(limit)}};
}
} // namespace

Endpoint<std::vector<ClubCard>> clubs(std::int64_t limit) {
    return {"clubs", Method::get, limitQuery(limit)};
}

Endpoint<ClubSeason> clubSeason(std::int64_t limit) {
    return {"clubs/season", Method::get, limitQuery(limit)};
}

Endpoint<std::vector<ClubWar>> clubWars(std::int64_t limit) {
    return {"clubs/wars", Method::get, limitQuery(limit)};
}

Endpoint<std::vector<ClubTournament>> clubTournaments(std::int64_t limit) {
    return {"clubs/tournaments", Method::get, limitQuery(limit)};
}

Endpoint<ClubProfile> club(std::string_view tag) {
    return {"clubs/" + encodePathSegment(tag), Method::get};
}

} // namespace tovrin::API
