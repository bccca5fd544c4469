// Which redirects the HTTP session follows: only a GET's, at most ten, never from https to http.
#include "fs/files.hpp"
#include "http/redirect_rule.hpp"
#include "support/demo_client.hpp"
#include "tovrin/api.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace tovrin {
namespace {

using testing::DemoClient;

// Only a start whose scheme is exactly https restricts the target, which must then be https too.
// Case does not count, so HTTPS to http is refused like https to http. The httpsx row shows that
// the whole scheme is compared and not its first five letters. An empty target is refused because
// it has no https scheme.
TEST(RedirectRule, NeverLeavesHttpsForAnotherScheme) {
    const struct {
        std::string_view from;
        std::string_view to;
        bool allowed;
    } cases[] = {
        {"http://a.example/x", "http://b.example/y", true},
        {"http://a.example/x", "https://a.example/x", true},
        {"https://a.example/x", "https://b.example/y", true},
        {"https://a.example/x", "HTTPS://a.example/y", true},
        {"https://a.example/x", "http://a.example/x", false},
        {"HTTPS://a.example/x", "http://a.example/x", false},
        {"https://a.example/x", "HTTP://a.example/x", false},
        {"https://a.example/x", "ftp://a.example/x", false},
        {"https://a.example/x", "", false},
        {"httpsx://a.example/x", "http://a.example/x", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mayRedirect(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
    }
}

constexpr std::string_view statusBody =
    R"({"online":1287,"maxPlayers":5000,"version":"1.21.50","address":"play.tovrin.example",
        "port":19132,"season":7,"updatedAt":"2026-12-31T05:40:00.000Z"})";

/// The demo service answering /api/v1/hop/N with `status` and a Location of hop N-1, for every N up
/// to `hops`, and /api/v1/hop/0 with a network status.
void answerHops(demo::DemoService& service, int hops, int status = 302) {
    // Starts at 1 because hop/0 is the end of the chain and gets its own answer below. With `hops`
    // = 10 the chain runs hop/10, hop/9 and so on to hop/0: ten redirects and one final answer.
    for (int hop = 1; hop <= hops; ++hop) {
        demo::Reply redirect;
        redirect.status = status;
        // The Location is a path without scheme or host, so the session has to resolve it against
        // the address it has just asked.
        redirect.headers.push_back({"Location", "/api/v1/hop/" + std::to_string(hop - 1)});
        service.answer("/api/v1/hop/" + std::to_string(hop), redirect);
    }
    demo::Reply arrived;
    arrived.body = std::string(statusBody);
    service.answer("/api/v1/hop/0", arrived);
}

// The path is relative: the client's base address supplies the /api/v1/ that answerHops spells
// out.
Endpoint<NetworkStatus> hop(int number, Method method = Method::get) {
    return Endpoint<NetworkStatus>("hop/" + std::to_string(number), method);
}

TEST(Redirects, AGetFollowsEveryRedirectStatusUpToTenHops) {
    for (const int status : {301, 302, 303, 307, 308}) {
        // A new service and client for each status, so no answer or count carries over from the
        // one before.
        DemoClient demo;
        answerHops(demo.service, 10, status);
        demo.service.resetCounters();
        const auto answer = demo.client.send(hop(10));
        ASSERT_TRUE(answer) << status << ": " << answer.error().message();
        EXPECT_EQ(answer->online, 1287) << status;
        // Ten redirects and the answer of hop/0 make eleven requests.
        EXPECT_EQ(demo.service.requestCount(), 11u) << status;
        EXPECT_EQ(demo.service.lastRequest()->path, "/api/v1/hop/0") << status;
    }
}

TEST(Redirects, TheEleventhHopIsATransportFailureAndNothingIsCached) {
    DemoClient demo;
    answerHops(demo.service, 11);
    demo.service.resetCounters();
    const auto answer = demo.client.send(hop(11));
    ASSERT_FALSE(answer);
    // hop/11 down to hop/1 are eleven answers, each a redirect. The eleventh breaks the limit, so
    // the failure comes from the session and not from a status.
    EXPECT_EQ(answer.error(), APIError::transport("Too many HTTP redirects (more than 10)"))
        << answer.error().message();
    EXPECT_EQ(demo.service.requestCount(), 11u); // hop/0 is never asked for
    // The cache names a file by the full URL first asked for, and the base URL already ends in a
    // slash.
    EXPECT_FALSE(std::filesystem::exists(demo.cache.file(demo.service.baseURL() + "hop/11")));
}

TEST(Redirects, OtherMethodsGetTheRedirectAsAStatusFailure) {
    for (const Method method : {Method::post, Method::put, Method::delete_}) {
        for (const int status : {301, 302, 303, 307, 308}) {
            DemoClient demo;
            answerHops(demo.service, 1, status);
            demo.service.resetCounters();
            const auto answer = demo.client.send(hop(1, method));
            ASSERT_FALSE(answer) << status;
            // The redirect's own status becomes the error, although its Location points to an
            // answer that would have decoded.
            EXPECT_EQ(answer.error(), APIError::status(status)) << answer.error().message();
            EXPECT_EQ(demo.service.requestCount(), 1u) << status << ": the target was asked";
        }
    }
}

} // namespace
} // namespace tovrin
