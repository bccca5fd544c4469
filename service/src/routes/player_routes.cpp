/*
 * Registers the calls about players: name search, profile, ladder statistics and Elo history. The
 * handlers check their query items and ask a data function for the finished JSON; where that gives
 * nothing, they answer with a 404 that names what was not found.
 */
#include "query_parameters.hpp"
#include "routes/service_routes.hpp"
#include "tovrin/demo/player_data.hpp"

namespace tovrin::demo {

namespace {

Reply unknownPlayer(std::string_view name) {
    return notFound("No player is called \"" + std::string(name) + "\"");
}

} // namespace

void addPlayerRoutes(RouteTable& routes) {
    routes.add("GET", "/api/v1/players", [](const RouteRequest& call) {
        const auto query = queryValue(call.request.query, "q");
        // "q=" is refused like a missing q, so the search is not run for an empty text.
        if (!query || query->empty()) {
            return badRequest("q, the text to search player names for, is required");
        }
        const auto limit = limitOf(call.request.query, 10, 50);
        if (const Reply* problem = std::get_if<Reply>(&limit)) {
            return *problem;
        }
        return Reply{.body = playerSearchJSON(*query, std::get<std::size_t>(limit))};
    });

    routes.add("GET", "/api/v1/players/{name}", [](const RouteRequest& call) {
        const std::string& name = call.pathParameters.at("name");
        if (auto body = playerProfileJSON(name, call.nowSeconds)) {
            return Reply{.body = std::move(*body)};
        }
        return unknownPlayer(name);
    });

    routes.add("GET", "/api/v1/players/{name}/ladders/{mode}", [](const RouteRequest& call) {
        const std::string& name = call.pathParameters.at("name");
        const std::string& mode = call.pathParameters.at("mode");
        if (auto body = ladderStatsJSON(name, mode)) {
            return Reply{.body = std::move(*body)};
        }
        // An empty result does not say whether the player or the mode was wrong, so the player is
        // looked up to choose the right 404 text.
        if (!playerExists(name)) {
            return unknownPlayer(name);
        }
        return notFound("No ladder is played in mode \"" + mode + "\"");
    });

    routes.add("GET", "/api/v1/players/{name}/elo-history", [](const RouteRequest& call) {
        const std::string& name = call.pathParameters.at("name");
        // Checked before the player, so "limit=0" answers 400 even for an unknown name.
        const auto limit = limitOf(call.request.query, 50, 500);
        if (const Reply* problem = std::get_if<Reply>(&limit)) {
            return *problem;
        }
        // The mode is optional here and is passed on as nothing when absent.
        if (auto body = eloHistoryJSON(name, queryValue(call.request.query, "mode"),
                                       std::get<std::size_t>(limit), call.nowSeconds)) {
            return Reply{.body = std::move(*body)};
        }
        return unknownPlayer(name);
    });
}

} // namespace tovrin::demo
