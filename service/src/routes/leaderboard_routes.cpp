/*
 * Registers the leaderboard call, which checks the queue and the limit first, so a bad query
 * answers 400 even for an unknown board.
 */
#include "query_parameters.hpp"
#include "routes/service_routes.hpp"
#include "tovrin/demo/leaderboard_data.hpp"

namespace tovrin::demo {

void addLeaderboardRoutes(RouteTable& routes) {
    routes.add("GET", "/api/v1/leaderboards/{board}", [](const RouteRequest& call) {
        const std::string& board = call.pathParameters.at("board");
        const std::string queue = queryValue(call.request.query, "queue").value_or("ranked");
        // The comparison is exact, so "Ranked" and an empty "queue=" are refused; only an absent
        // item falls back to "ranked".
        if (queue != "ranked" && queue != "casual") {
            return badRequest("queue must be \"ranked\" or \"casual\", not \"" + queue + "\"");
        }
        const auto limit = limitOf(call.request.query, 50, 1000);
        if (const Reply* problem = std::get_if<Reply>(&limit)) {
            return *problem;
        }
        if (auto body = leaderboardJSON(board, queue == "ranked", std::get<std::size_t>(limit))) {
            return Reply{.body = std::move(*body)};
        }
        return notFound("No leaderboard is called \"" + board + "\"");
    });
}

} // namespace tovrin::demo
