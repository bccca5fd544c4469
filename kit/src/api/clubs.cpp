/*
 * Builds the public club calls. Each is marked as needing no sign-in, so APIClient sends it
 * without the token and may cache its answer.
 */
#include "tovrin/api/clubs.hpp"

#include "tovrin/url_encoding.hpp"

#include <string>

namespace tovrin::API {

namespace {
// Writes the limit in decimal exactly as given, so 20 becomes limit=20 and a negative number is
// passed on too.
std::vector<QueryItem> limitQuery(std::int64_t limit) {
    return {{"limit", std::to_string(limit)}};
}
} // namespace

Endpoint<std::vector<ClubCard>> clubs(std::int64_t limit) {
    return Endpoint<std::vector<ClubCard>>("clubs", Method::get, limitQuery(limit))
        .needingNoSignIn();
}

Endpoint<ClubSeason> clubSeason(std::int64_t limit) {
    return Endpoint<ClubSeason>("clubs/season", Method::get, limitQuery(limit)).needingNoSignIn();
}

Endpoint<std::vector<ClubWar>> clubWars(std::int64_t limit) {
    return Endpoint<std::vector<ClubWar>>("clubs/wars", Method::get, limitQuery(limit))
        .needingNoSignIn();
}

Endpoint<std::vector<ClubTournament>> clubTournaments(std::int64_t limit) {
    return Endpoint<std::vector<ClubTournament>>("clubs/tournaments", Method::get,
                                                 limitQuery(limit))
        .needingNoSignIn();
}

// The tag is escaped as a single segment: "a/b" asks for clubs/a%2Fb, not for a path one level
// deeper.
Endpoint<ClubProfile> club(std::string_view tag) {
    return Endpoint<ClubProfile>("clubs/" + encodePathSegment(tag), Method::get).needingNoSignIn();
}

} // namespace tovrin::API
