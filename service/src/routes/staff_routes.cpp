/*
 * Registers the staff calls, each wrapped by staffOnly(), which settles the session and the role
 * before the handler runs. Reading calls need "tester"; the calls that act need "moderator" or
 * "admin", except for setting a placement, which a tester may do. Handlers with a JSON body go
 * through withMembers(), so such a request is checked in the order session, role, body, then names
 * and values. The acting calls check their input and answer with a sentence wrapped by action();
 * they keep no state here.
 */
#include "json_body.hpp"
#include "query_parameters.hpp"
#include "routes/service_routes.hpp"
#include "sign_in.hpp"
#include "tovrin/demo/player_data.hpp"
#include "tovrin/demo/staff_data.hpp"

#include <charconv>

namespace tovrin::demo {

namespace {

/// A staff call: the handler gets the call and the signed-in staff member's name.
using StaffHandler = std::function<Reply(const RouteRequest&, const std::string& viewer)>;

/// Answers 401 without a valid session and 403 unless the signed-in player holds at least
/// `leastRole` on the staff; then hands over to `handler`.
RouteHandler staffOnly(const std::shared_ptr<const SignInBook>& book, std::string_view leastRole,
                       StaffHandler handler) {
    // The lambda keeps `leastRole` as a view, so its text must outlive the route; the string
    // literals passed below do. The captured pointer keeps the book alive for as long as the
    // handler exists.
    return [book, leastRole, handler = std::move(handler)](const RouteRequest& call) {
        auto player = signedInPlayer(*book, call);
        if (Reply* problem = std::get_if<Reply>(&player)) {
            return std::move(*problem);
        }
        // `viewer` refers into `player`, which stays alive until the handler has returned.
        const std::string& viewer = std::get<std::string>(player);
        // The role is looked up by name on each call and is not taken from the session.
        const auto role = staffRoleOf(viewer);
        if (!role) {
            return problemReply(403, "Forbidden", "The staff tools are for staff members only");
        }
        // Only a lower level is refused, so the required role itself passes, as do those above it.
        // This needs staffLevelOf to give a greater value for a higher role.
        if (staffLevelOf(*role) < staffLevelOf(leastRole)) {
            return problemReply(403, "Forbidden",
                                "This needs the " + std::string(leastRole) + " role or higher; " +
                                    viewer + " is " + std::string(*role));
        }
        return handler(call, viewer);
    };
}

// The whole text must be a number that fits a signed 64-bit integer: "12" and "-12" pass, "12a"
// and "" give nothing.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> flagOf(std::string_view query, std::string_view name) {
    const auto value = queryValue(query, name);
    // An empty optional never equals a text, so an absent item fails both comparisons and ends as
    // nothing, just like "TRUE" or "1". The callers answer that with a 400 and do not take it for
    // false.
    if (value == "true") {
        return true;
    }
    if (value == "false") {
        return false;
    }
    return std::nullopt;
}

Reply action(std::string output) {
    return Reply{.body = staffActionJSON(true, output)};
}

Reply unknownPlayer(std::string_view name) {
    return notFound("No player is called \"" + std::string(name) + "\"");
}

/// A body's members, or its problem; `run` gets the members.
template <class Run>
Reply withMembers(const RouteRequest& call, std::initializer_list<std::string_view> names,
                  Run run) {
    // `members` lives until `run` has returned, so `run` may use references into it. The lambdas
    // passed as `run` may capture by reference, because they are called before this function
    // returns and are not stored.
    auto members = stringMembers(call.request, names);
    if (Reply* problem = std::get_if<Reply>(&members)) {
        return std::move(*problem);
    }
    return run(std::get<0>(members));
}

} // namespace

void addStaffRoutes(RouteTable& routes, const std::shared_ptr<const SignInBook>& book) {
    routes.add("GET", "/api/v1/staff/me",
               staffOnly(book, "tester", [](const RouteRequest&, const std::string& viewer) {
                   return Reply{.body = staffMemberJSON(viewer)};
               }));
    routes.add("GET", "/api/v1/staff/overview",
               staffOnly(book, "tester", [](const RouteRequest& call, const std::string& viewer) {
                   return Reply{.body = staffOverviewJSON(viewer, call.nowSeconds)};
               }));
    routes.add("GET", "/api/v1/staff/team",
               staffOnly(book, "tester", [](const RouteRequest& call, const std::string&) {
                   return Reply{.body = staffTeamJSON(call.nowSeconds)};
               }));
    routes.add("GET", "/api/v1/staff/ranks",
               staffOnly(book, "tester", [](const RouteRequest&, const std::string&) {
                   return Reply{.body = staffRanksJSON()};
               }));
    routes.add("GET", "/api/v1/staff/players",
               staffOnly(book, "tester", [](const RouteRequest& call, const std::string&) {
                   const auto query = queryValue(call.request.query, "q");
                   // Only a missing q is refused; an empty "q=" is passed on, unlike in the player
                   // search outside the staff tools.
                   if (!query) {
                       return badRequest("q, the text to search player names for, is required");
                   }
                   return Reply{.body = staffPlayerSearchJSON(*query, call.nowSeconds)};
               }));
    routes.add("GET", "/api/v1/staff/players/{name}",
               staffOnly(book, "tester", [](const RouteRequest& call, const std::string& viewer) {
                   const std::string& name = call.pathParameters.at("name");
                   if (auto body = staffPlayerCardJSON(name, viewer, call.nowSeconds)) {
                       return Reply{.body = std::move(*body)};
                   }
                   return unknownPlayer(name);
               }));
    routes.add("POST", "/api/v1/staff/players/{name}/punish",
               staffOnly(book, "moderator", [](const RouteRequest& call, const std::string&) {
                   // The body is read before the player is looked up, so an incomplete body
                   // answers with its own problem even when the name is unknown.
                   return withMembers(call, {"type", "duration", "reason"}, [&](const auto& body) {
                       const std::string& name = call.pathParameters.at("name");
                       if (!playerExists(name)) {
                           return unknownPlayer(name);
                       }
                       if (body.at("reason").empty()) {
                           return badRequest("A punishment needs a reason");
                       }
                       // With type "ban", duration "7d" and reason "spam", the text for Steve is
                       // "ban Steve for 7d: spam". Type and duration are copied as sent.
                       return action(body.at("type") + " " + name + " for " + body.at("duration") +
                                     ": " + body.at("reason"));
                   });
               }));
    routes.add("POST", "/api/v1/staff/players/{name}/pardon",
               staffOnly(book, "moderator", [](const RouteRequest& call, const std::string&) {
                   // A name read with body.at() has to be in the list given to withMembers.
                   return withMembers(call, {"type"}, [&](const auto& body) {
                       const std::string& name = call.pathParameters.at("name");
                       if (!playerExists(name)) {
                           return unknownPlayer(name);
                       }
                       return action("pardoned " + name + " of " + body.at("type"));
                   });
               }));
    routes.add("POST", "/api/v1/staff/players/{name}/rank",
               staffOnly(book, "admin", [](const RouteRequest& call, const std::string&) {
                   return withMembers(call, {"rank"}, [&](const auto& body) {
                       const std::string& name = call.pathParameters.at("name");
                       if (!playerExists(name)) {
                           return unknownPlayer(name);
                       }
                       // Comes after the player check, so a request with both names unknown
                       // answers 404, not 400.
                       if (!isRankName(body.at("rank"))) {
                           return badRequest("No rank is called \"" + body.at("rank") + "\"");
                       }
                       return action("set the rank of " + name + " to " + body.at("rank"));
                   });
               }));
    routes.add("GET", "/api/v1/staff/tiers/queue",
               staffOnly(book, "tester", [](const RouteRequest& call, const std::string&) {
                   return Reply{.body = tierQueueJSON(call.nowSeconds)};
               }));
    routes.add("GET", "/api/v1/staff/tiers/tests",
               staffOnly(book, "tester", [](const RouteRequest& call, const std::string& viewer) {
                   // There is no default: a call without "mine" answers 400.
                   const auto mine = flagOf(call.request.query, "mine");
                   if (!mine) {
                       return badRequest("mine must be \"true\" or \"false\"");
                   }
                   return Reply{.body = tierTestsJSON(*mine, viewer)};
               }));
    routes.add("GET", "/api/v1/staff/tiers/testers",
               staffOnly(book, "tester", [](const RouteRequest& call, const std::string&) {
                   return Reply{.body = testerStatsJSON(call.nowSeconds)};
               }));
    routes.add("GET", "/api/v1/staff/tiers/reviews",
               staffOnly(book, "tester", [](const RouteRequest&, const std::string&) {
                   return Reply{.body = pendingReviewsJSON()};
               }));
    routes.add("POST", "/api/v1/staff/tiers/reviews/{id}",
               staffOnly(book, "moderator", [](const RouteRequest& call, const std::string&) {
                   const std::string& idText = call.pathParameters.at("id");
                   // The decision comes from the query and not from a body: "approve=false"
                   // rejects the test. It is checked before the id, so a missing decision answers
                   // 400 whatever the id.
                   const auto approve = flagOf(call.request.query, "approve");
                   if (!approve) {
                       return badRequest("approve must be \"true\" or \"false\"");
                   }
                   const auto id = wholeNumber(idText);
                   // The order matters, as *id may be read only when the text was a number. Text
                   // that is no number gets the same 404 as a number that is not waiting for
                   // review.
                   if (!id || !isPendingTest(*id)) {
                       return notFound("No test " + idText + " waits for review");
                   }
                   return action((*approve ? "applied test " : "rejected test ") + idText);
               }));
    routes.add("PUT", "/api/v1/staff/tiers/placements",
               staffOnly(book, "tester", [](const RouteRequest& call, const std::string&) {
                   return withMembers(
                       call, {"name", "board", "platform", "tier"}, [&](const auto& body) {
                           // The player is named in the body here, not in the path as for the
                           // punish, pardon and rank calls.
                           if (!playerExists(body.at("name"))) {
                               return unknownPlayer(body.at("name"));
                           }
                           const std::string& platform = body.at("platform");
                           // The comparison is exact, so "PC" is refused. Board and tier go into
                           // the text as sent.
                           if (platform != "pc" && platform != "pe") {
                               return badRequest("platform must be \"pc\" or \"pe\"");
                           }
                           return action("placed " + body.at("name") + " at " + body.at("tier") +
                                         " on " + body.at("board") + " (" + platform + ")");
                       });
               }));
    // The path has one segment more than that of the PUT call above, so a DELETE without an id
    // finds only PUT and answers 405.
    routes.add("DELETE", "/api/v1/staff/tiers/placements/{id}",
               staffOnly(book, "moderator", [](const RouteRequest& call, const std::string&) {
                   const std::string& idText = call.pathParameters.at("id");
                   const auto id = wholeNumber(idText);
                   // As with reviews, a malformed id and an unknown one both answer 404.
                   if (!id || !isTierPlacement(*id)) {
                       return notFound("No placement " + idText);
                   }
                   return action("removed placement " + idText);
               }));
}

} // namespace tovrin::demo
