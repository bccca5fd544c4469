/*
 * Registers the club calls. The four list calls share limited(), which settles the limit before a
 * data function builds the body, and the profile call looks up one club by its tag.
 */
#include "query_parameters.hpp"
#include "routes/service_routes.hpp"
#include "tovrin/demo/club_data.hpp"

namespace tovrin::demo {

namespace {

/// A handler that answers `write(limit, now)` with the query's limit (default 20, at most 100).
template <class Write>
RouteHandler limited(Write write) {
    return [write](const RouteRequest& call) {
        const auto limit = limitOf(call.request.query, 20, 100);
        if (const Reply* problem = std::get_if<Reply>(&limit)) {
            return *problem;
        }
        return Reply{.body = write(std::get<std::size_t>(limit), call.nowSeconds)};
    };
}

} // namespace

void addClubRoutes(RouteTable& routes) {
    // clubListJSON takes no time, so a lambda drops that argument to fit limited().
    routes.add("GET", "/api/v1/clubs",
               limited([](std::size_t limit, std::int64_t) { return clubListJSON(limit); }));
    routes.add("GET", "/api/v1/clubs/season", limited(clubSeasonJSON));
    routes.add("GET", "/api/v1/clubs/wars", limited(clubWarsJSON));
    routes.add("GET", "/api/v1/clubs/tournaments", limited(clubTournamentsJSON));
    // Added last because routes are tried in order: added earlier, it would take "/clubs/season"
    // as a club with the tag "season".
    routes.add("GET", "/api/v1/clubs/{tag}", [](const RouteRequest& call) {
        const std::string& tag = call.pathParameters.at("tag");
        if (auto body = clubProfileJSON(tag, call.nowSeconds)) {
            return Reply{.body = std::move(*body)};
        }
        return notFound("No club has the tag \"" + tag + "\"");
    });
}

} // namespace tovrin::demo
