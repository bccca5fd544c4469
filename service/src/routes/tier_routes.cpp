/*
 * Answers the read-only tier calls: one player's tiers, one mode's board and the overall ranking.
 * Each handler validates its query through helpers that return either a value or a finished error
 * reply, passes that reply on at once, and otherwise wraps the JSON from the tier data.
 */
#include "query_parameters.hpp"
#include "routes/service_routes.hpp"
#include "tovrin/demo/tier_data.hpp"

namespace tovrin::demo {

namespace {

/// The query's "platform", or the 400 problem to answer.
std::variant<std::string, Reply> platformOf(std::string_view query) {
    auto platform = queryValue(query, "platform");
    if (!platform || !isTierPlatform(*platform)) {
        return badRequest("platform must be \"pc\" or \"pe\"");
    }
    // Moving out of the optional hands the string to the variant without a copy.
    return std::move(*platform);
}

} // namespace

void addTierRoutes(RouteTable& routes) {
    routes.add("GET", "/api/v1/players/{name}/tiers", [](const RouteRequest& call) {
        const std::string& name = call.pathParameters.at("name");
        // An empty result means the name is unknown and becomes a 404.
        if (auto body = playerTiersJSON(name)) {
            return Reply{.body = std::move(*body)};
        }
        return notFound("No player is called \"" + name + "\"");
    });

    routes.add("GET", "/api/v1/tiers", [](const RouteRequest& call) {
        // The board is checked before the platform, so a request lacking both is told about the
        // board first.
        const auto board = queryValue(call.request.query, "board");
        if (!board) {
            return badRequest("board, the mode whose tiers to show, is required");
        }
        const auto platform = platformOf(call.request.query);
        // get_if yields a pointer only when the variant holds the error reply; past this check,
        // std::get of the string cannot throw.
        if (const Reply* problem = std::get_if<Reply>(&platform)) {
            return *problem;
        }
        if (auto body = tierBoardJSON(*board, std::get<std::string>(platform))) {
            return Reply{.body = std::move(*body)};
        }
        return notFound("No tier board is kept for mode \"" + *board + "\"");
    });

    routes.add("GET", "/api/v1/tiers/overall", [](const RouteRequest& call) {
        const auto platform = platformOf(call.request.query);
        if (const Reply* problem = std::get_if<Reply>(&platform)) {
            return *problem;
        }
        const auto limit = limitOf(call.request.query, 50, 200);
        if (const Reply* problem = std::get_if<Reply>(&limit)) {
            return *problem;
        }
        return Reply{
            .body = tierOverallJSON(std::get<std::string>(platform), std::get<std::size_t>(limit))};
    });
}

} // namespace tovrin::demo
