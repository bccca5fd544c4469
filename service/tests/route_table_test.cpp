/*
 * Checks how a request finds its handler, and the helpers for problem replies and percent-escapes.
 * Handlers made by echo put their route's name and the captured parameters in the body, so one
 * string comparison shows both which route was taken and what it was given. Requests go straight
 * to dispatch, with no socket involved.
 */
#include "route_table.hpp"

#include <gtest/gtest.h>
#include <string>

namespace tovrin::demo {
namespace {

// The name is captured by value, because the handler is stored in the table and called after this
// function has returned.
RouteHandler echo(std::string routeName) {
    return [routeName](const RouteRequest& call) {
        std::string body = routeName;
        for (const auto& [name, value] : call.pathParameters) {
            body += " " + name + "=" + value;
        }
        return Reply{.body = body, .contentType = "text/plain"};
    };
}

RecordedRequest requestFor(std::string method, std::string path) {
    RecordedRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    return request;
}

TEST(RouteTable, MatchesPatternsSegmentBySegment) {
    RouteTable routes;
    routes.add("GET", "/api/v1/players/{name}", echo("player"));
    routes.add("GET", "/api/v1/players/{name}/matches/{page}", echo("matches"));
    routes.add("POST", "/api/v1/clubs", echo("create-club"));
    routes.add("DELETE", "/api/v1/players/{name}", echo("remove-player"));

    // A null body marks a call that must get a problem document, and a non-null allow marks one
    // that must name the permitted methods. HEAD is answered by the GET route, body included. A
    // trailing slash counts: /clubs/ is 404 where /clubs is 405, and an empty segment does not
    // fill {name}. PUT lists GET before DELETE, the order in which they were added.
    const struct {
        const char* method;
        const char* path;
        int status;
        const char* body; // for answered calls
        const char* allow;
    } cases[] = {
        {"GET", "/api/v1/players/Kestrel", 200, "player name=Kestrel", nullptr},
        {"GET", "/api/v1/players/a%20b", 200, "player name=a b", nullptr},
        // An encoded slash stays inside its segment.
        {"GET", "/api/v1/players/a%2Fb", 200, "player name=a/b", nullptr},
        {"HEAD", "/api/v1/players/Kestrel", 200, "player name=Kestrel", nullptr},
        {"DELETE", "/api/v1/players/Kestrel", 200, "remove-player name=Kestrel", nullptr},
        {"GET", "/api/v1/players/K/matches/2", 200, "matches name=K page=2", nullptr},
        {"GET", "/api/v1/players/", 404, nullptr, nullptr},
        {"GET", "/api/v1/players/K/matches", 404, nullptr, nullptr},
        {"GET", "/api/v1/players/K/extra", 404, nullptr, nullptr},
        {"GET", "/api/v1/clubs/", 404, nullptr, nullptr},
        {"GET", "/api/v1/clubs", 405, nullptr, "POST"},
        {"PUT", "/api/v1/players/K", 405, nullptr, "GET, DELETE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path);
        const Reply reply = routes.dispatch(requestFor(c.method, c.path), 0);
        EXPECT_EQ(reply.status, c.status);
        if (c.body) {
            EXPECT_EQ(reply.body, c.body);
        } else {
            EXPECT_EQ(reply.contentType, "application/problem+json");
        }
        if (c.allow) {
            // Stops the test here unless there is one header, since the next lines index into the
            // list.
            ASSERT_EQ(reply.headers.size(), 1u);
            EXPECT_EQ(reply.headers[0].name, "Allow");
            EXPECT_EQ(reply.headers[0].value, c.allow);
        }
    }
}

// The second argument of dispatch must arrive unchanged as nowSeconds, so a handler can answer for
// a given moment without reading a clock.
TEST(RouteTable, HandsTheMomentToTheHandler) {
    RouteTable routes;
    routes.add("GET", "/api/v1/now", [](const RouteRequest& call) {
        return Reply{.body = std::to_string(call.nowSeconds)};
    });
    EXPECT_EQ(routes.dispatch(requestFor("GET", "/api/v1/now"), 1798695659).body, "1798695659");
}

TEST(ProblemReply, IsAProblemDocument) {
    const Reply reply = problemReply(404, "Not Found", R"(No route for GET /api/v1/"x")");
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.contentType, "application/problem+json");
    // The whole text is compared, so the order of the members is fixed too, and the quotes around
    // x must come out escaped.
    EXPECT_EQ(reply.body, R"({"type":"about:blank","title":"Not Found","status":404,)"
                          R"("detail":"No route for GET /api/v1/\"x\""})");
}

// A plus sign stays a plus, and an incomplete or non-hex escape is kept as it is. In %%41 the
// first percent sign has no two hex digits after it and is kept alone; decoding goes on at the
// next character, where %41 gives A.
TEST(PercentDecoded, DecodesWellFormedEscapesOnly) {
    const struct {
        const char* text;
        const char* decoded;
    } cases[] = {
        {"a%20b", "a b"}, {"%41%62", "Ab"}, {"%e2%9c%93", "\xe2\x9c\x93"},
        {"a+b", "a+b"},   {"100%", "100%"}, {"%4", "%4"},
        {"%zz", "%zz"},   {"%%41", "%A"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(percentDecoded(c.text), c.decoded) << c.text;
    }
}

} // namespace
} // namespace tovrin::demo
