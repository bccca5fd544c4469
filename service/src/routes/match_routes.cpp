/*
 * Registers a player's match list and the details of one match. The list call turns the query into
 * a MatchQuery step by step and returns a 400 reply at the first bad item; only a finished filter
 * reaches the data function, whose empty result becomes a 404.
 */
#include "query_parameters.hpp"
#include "routes/service_routes.hpp"
#include "tovrin/demo/match_data.hpp"

#include <charconv>

namespace tovrin::demo {

namespace {

// "-5" is accepted, while "", "+5", " 5", "5x" and numbers beyond 64 bits give nothing. from_chars
// stops at the first character that does not belong to the number, hence the check of `end`.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

void addMatchRoutes(RouteTable& routes) {
    routes.add("GET", "/api/v1/players/{name}/matches", [](const RouteRequest& call) {
        const std::string& name = call.pathParameters.at("name");
        const std::string_view query = call.request.query;
        MatchQuery filter;
        const auto limit = limitOf(query, 20, 100);
        if (const Reply* problem = std::get_if<Reply>(&limit)) {
            return *problem;
        }
        filter.limit = std::get<std::size_t>(limit);
        // An absent mode stays nothing, and a given one is passed on unchecked.
        filter.mode = queryValue(query, "mode");
        if (const auto queue = queryValue(query, "queue")) {
            if (*queue != "ranked" && *queue != "casual") {
                return badRequest("queue must be \"ranked\" or \"casual\", not \"" + *queue + "\"");
            }
            // Set only when the query names a queue; otherwise the filter keeps MatchQuery's
            // default.
            filter.ranked = *queue == "ranked";
        }
        if (const auto before = queryValue(query, "before")) {
            filter.before = wholeNumber(*before);
            if (!filter.before) {
                return badRequest("before must be a whole number of seconds since 1970, not \"" +
                                  *before + "\"");
            }
        }
        if (auto body = matchListJSON(name, filter, call.nowSeconds)) {
            return Reply{.body = std::move(*body)};
        }
        return notFound("No player is called \"" + name + "\"");
    });

    routes.add("GET", "/api/v1/matches/{id}", [](const RouteRequest& call) {
        const std::string& text = call.pathParameters.at("id");
        // Text that is no number answers 400, an unknown number 404.
        const auto id = wholeNumber(text);
        if (!id) {
            return badRequest("A match is named by its number, not \"" + text + "\"");
        }
        if (auto body = matchDetailJSON(*id, call.nowSeconds)) {
            return Reply{.body = std::move(*body)};
        }
        return notFound("No match " + text + " was played in the last thirty days");
    });
}

} // namespace tovrin::demo
