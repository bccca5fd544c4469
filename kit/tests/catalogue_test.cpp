// Every call of the catalogue: the request it builds, and its answer from the demo service decoded
// into its record through the real client.

#include "support/demo_client.hpp"
#include "support/demo_sign_in.hpp"
#include "tovrin/api.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <utility>

namespace tovrin {
namespace {

using Members = std::map<std::string, std::string>;

/// Who the call is sent as: nobody for a call that needs no sign-in.
enum class Signer { nobody, player, staff };

// One row of the table: what the catalogue built, what it should have built, and a way to send it.
// Hiding the record type inside send lets calls with different answers stand in one vector.
struct CatalogueCase {
    std::string label;
    // What the catalogue produced. The method, path, query and body that follow are the expected
    // values, written out by hand.
    EndpointDescription endpoint;
    Method method;
    std::string path;
    std::vector<QueryItem> query;
    // No value means that the call must have no body. Members are compared after parsing, so
    // neither their order nor the spacing of the JSON matters.
    std::optional<Members> body;
    Signer signer;
    /// Sends the endpoint through `client`; the error's message when it fails.
    std::function<std::optional<std::string>(const APIClient&)> send;
};

/// The text each method goes out as on the request line.
std::string_view requestLineMethod(Method method) {
    // Spelled out here and not taken from the library, so that a wrong text there cannot agree
    // with itself.
    constexpr std::pair<Method, std::string_view> texts[] = {{Method::get, "GET"},
                                                             {Method::post, "POST"},
                                                             {Method::put, "PUT"},
                                                             {Method::delete_, "DELETE"}};
    // Searches by the first half of each pair and returns the second. The result is dereferenced
    // directly, so each Method used in a case needs a row in the table.
    return std::ranges::find(texts, method, &std::pair<Method, std::string_view>::first)->second;
}

// Deduces the record type from the endpoint. The defaults describe the simplest call, one with no
// query, no body and no sign-in, so a row states just what differs from that.
template <class Record>
CatalogueCase entry(std::string label, Endpoint<Record> endpoint, Method method, std::string path,
                    std::vector<QueryItem> query = {}, std::optional<Members> body = std::nullopt,
                    Signer signer = Signer::nobody) {
    // Keeps the untyped part for the comparisons, while the typed endpoint goes into the lambda,
    // which needs Record to decode the answer.
    EndpointDescription description = endpoint;
    return CatalogueCase{std::move(label),
                         std::move(description),
                         method,
                         std::move(path),
                         std::move(query),
                         std::move(body),
                         signer,
                         [endpoint](const APIClient& client) -> std::optional<std::string> {
                             // The lambda holds its own copy of the endpoint, so the case can be
                             // sent long after this function has returned.
                             const auto answer = client.send(endpoint);
                             if (answer) {
                                 return std::nullopt;
                             }
                             std::string message = answer.error().message();
                             // The user's message for a decoding failure is general, so the
                             // description is added to show which member did not fit, for example
                             // "online: expected an integer, found a string".
                             if (const auto* decoding =
                                     answer.error().template as<APIError::Decoding>()) {
                                 message += " (" + decoding->description + ")";
                             }
                             return message;
                         }};
}

// Holds one demo service for the test and the clients signed in to it, so that signing in happens
// once per player and not once per case.
class Catalogue : public ::testing::Test {
protected:
    // Declared before the clients, so it is destroyed after them and the service outlives those
    // that talk to it.
    testing::DemoClient demo;

    /// A client of the demo service signed in as `player`, made once per name.
    const APIClient& signedIn(const std::string& player) {
        auto found = clients_.find(player);
        if (found == clients_.end()) {
            // Signing in needs a client, and the client needs credentials, so both start without a
            // token. The pointer is shared, so the token stored below reaches the client already
            // built.
            auto credentials = std::make_shared<Credentials>();
            // Has no cache, so a call that passes was answered by the service and not from a file.
            auto client = std::make_unique<APIClient>(demo.service.baseURL(), demo.session,
                                                      credentials, std::nullopt);
            const auto session = testing::signInToDemo(*client, *demo.session, player);
            // A fatal assertion cannot be used in a function that returns a value. After a failed
            // sign-in the test carries on with an empty token, and the failure is already
            // recorded.
            EXPECT_TRUE(session) << session.error();
            EXPECT_TRUE(credentials->store(session ? session->token : ""));
            // The map owns the client through a pointer, so the reference returned stays valid
            // when another player is added later; the test holds on to the owner's while it adds
            // Steve's.
            found = clients_.emplace(player, std::move(client)).first;
        }
        return *found->second;
    }

private:
    std::map<std::string, std::unique_ptr<APIClient>> clients_;
};

TEST_F(Catalogue, EveryEntryBuildsItsRequestAndDecodesTheServicesAnswer) {
    // Identifiers the demo service knows: one of Steve's matches, a test awaiting review and a
    // placement.
    const auto steveMatches = demo.client.send(API::matches("Steve", {}, {}, {}, 1));
    // Checks for an empty list as well as for an error, since front on an empty vector is
    // undefined.
    ASSERT_TRUE(steveMatches && !steveMatches->empty());
    const std::int64_t matchId = steveMatches->front().id;
    // This player's client sends the staff calls, both here and in the loop.
    const APIClient& owner = signedIn("Tovrin");
    const auto reviews = owner.send(API::Staff::reviews());
    ASSERT_TRUE(reviews && !reviews->empty());
    const std::int64_t testId = reviews->front().id;
    const auto tiers = demo.client.send(API::playerTiers("Steve"));
    ASSERT_TRUE(tiers && !tiers->placements.empty());
    // The identifiers are asked for and not written down, so the table does not depend on how the
    // service numbers its records.
    const std::int64_t placementId = tiers->placements.front().id;
    const std::string match = std::to_string(matchId);
    // The fraction of .75 is deliberate: the query must carry 1900000000, neither rounded up nor
    // with decimals.
    const Instant before = instantFromSeconds(1'900'000'000.75);

    // Rows run from top to bottom against one service, and some of them change its data, so moving
    // a row can affect those after it. Empty braces in the body's place mean no body. Names with a
    // space, such as "Pixel Knight", are expected as %20 in the path.
    const std::vector<CatalogueCase> cases{
        entry("networkStatus", API::networkStatus(), Method::get, "network/status"),
        entry("searchPlayers", API::searchPlayers("ste", 5), Method::get, "players",
              {{"q", "ste"}, {"limit", "5"}}),
        entry("player", API::player("Pixel Knight"), Method::get, "players/Pixel%20Knight"),
        entry("ladder", API::ladder("Steve", ModeKey::noDebuff), Method::get,
              "players/Steve/ladders/no_debuff"),
        entry("matches, limit only", API::matches("Steve", {}, {}, {}, 20), Method::get,
              "players/Steve/matches", {{"limit", "20"}}),
        entry("matches, every filter",
              API::matches("Steve", ModeKey::sumo, Queue::casual, before, 3), Method::get,
              "players/Steve/matches",
              {{"limit", "3"}, {"mode", "sumo"}, {"queue", "casual"}, {"before", "1900000000"}}),
        entry("eloHistory without a mode", API::eloHistory("Steve", {}, 10), Method::get,
              "players/Steve/elo-history", {{"limit", "10"}}),
        entry("eloHistory in a mode", API::eloHistory("Steve", ModeKey::boxing, 10), Method::get,
              "players/Steve/elo-history", {{"limit", "10"}, {"mode", "boxing"}}),
        entry("playerTiers", API::playerTiers("Steve"), Method::get, "players/Steve/tiers"),
        entry("match", API::match(matchId), Method::get, "matches/" + match),
        entry("leaderboard", API::leaderboard("no_debuff", Queue::ranked, 25), Method::get,
              "leaderboards/no_debuff", {{"queue", "ranked"}, {"limit", "25"}}),
        entry("tierBoard", API::tierBoard(ModeKey::noDebuff, TierPlatform::pe), Method::get,
              "tiers", {{"board", "no_debuff"}, {"platform", "pe"}}),
        entry("tierOverall", API::tierOverall(TierPlatform::pc, 30), Method::get, "tiers/overall",
              {{"platform", "pc"}, {"limit", "30"}}),
        entry("clubs", API::clubs(10), Method::get, "clubs", {{"limit", "10"}}),
        entry("clubSeason", API::clubSeason(10), Method::get, "clubs/season", {{"limit", "10"}}),
        entry("clubWars", API::clubWars(10), Method::get, "clubs/wars", {{"limit", "10"}}),
        entry("clubTournaments", API::clubTournaments(10), Method::get, "clubs/tournaments",
              {{"limit", "10"}}),
        entry("club", API::club("EP"), Method::get, "clubs/EP"),
        entry("me", API::me(), Method::get, "auth/me", {}, {}, Signer::player),
        entry("linkCode", API::linkCode(), Method::post, "auth/link-code", {}, {}, Signer::player),
        entry("accountInsights", API::accountInsights(), Method::get, "account/insights", {}, {},
              Signer::player),
        entry("Staff::me", API::Staff::me(), Method::get, "staff/me", {}, {}, Signer::staff),
        entry("Staff::overview", API::Staff::overview(), Method::get, "staff/overview", {}, {},
              Signer::staff),
        entry("Staff::team", API::Staff::team(), Method::get, "staff/team", {}, {}, Signer::staff),
        entry("Staff::ranks", API::Staff::ranks(), Method::get, "staff/ranks", {}, {},
              Signer::staff),
        entry("Staff::players, empty text", API::Staff::players(""), Method::get, "staff/players",
              {{"q", ""}}, {}, Signer::staff),
        entry("Staff::player", API::Staff::player("Griefer42"), Method::get,
              "staff/players/Griefer42", {}, {}, Signer::staff),
        entry("Staff::punish", API::Staff::punish("Pixel Knight", "mute", "1h", "spam"),
              Method::post, "staff/players/Pixel%20Knight/punish", {},
              Members{{"type", "mute"}, {"duration", "1h"}, {"reason", "spam"}}, Signer::staff),
        entry("Staff::pardon", API::Staff::pardon("Griefer42", "ban"), Method::post,
              "staff/players/Griefer42/pardon", {}, Members{{"type", "ban"}}, Signer::staff),
        entry("Staff::setRank", API::Staff::setRank("Alex", "vip_plus"), Method::post,
              "staff/players/Alex/rank", {}, Members{{"rank", "vip_plus"}}, Signer::staff),
        entry("Staff::tierQueue", API::Staff::tierQueue(), Method::get, "staff/tiers/queue", {}, {},
              Signer::staff),
        entry("Staff::tests, not mine", API::Staff::tests(false), Method::get, "staff/tiers/tests",
              {{"mine", "false"}}, {}, Signer::staff),
        entry("Staff::tests, mine", API::Staff::tests(true), Method::get, "staff/tiers/tests",
              {{"mine", "true"}}, {}, Signer::staff),
        entry("Staff::testers", API::Staff::testers(), Method::get, "staff/tiers/testers", {}, {},
              Signer::staff),
        entry("Staff::reviews", API::Staff::reviews(), Method::get, "staff/tiers/reviews", {}, {},
              Signer::staff),
        entry("Staff::review", API::Staff::review(testId, true), Method::post,
              "staff/tiers/reviews/" + std::to_string(testId), {{"approve", "true"}}, {},
              Signer::staff),
        entry("Staff::place", API::Staff::place("Steve", ModeKey::sumo, TierPlatform::pe, "HT3"),
              Method::put, "staff/tiers/placements", {},
              Members{{"name", "Steve"}, {"board", "sumo"}, {"platform", "pe"}, {"tier", "HT3"}},
              Signer::staff),
        entry("Staff::removePlacement", API::Staff::removePlacement(placementId), Method::delete_,
              "staff/tiers/placements/" + std::to_string(placementId), {}, {}, Signer::staff),
        // Last: it ends the player's session.
        entry("logout", API::logout(), Method::post, "auth/logout", {}, {}, Signer::player),
    };

    for (const CatalogueCase& c : cases) {
        // Adds the row's label to failures below, which would otherwise all point at the same
        // lines.
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.endpoint.method, c.method);
        EXPECT_EQ(c.endpoint.path, c.path);
        // Compares the items in order as well as by content, so "limit" has to come before "mode".
        EXPECT_EQ(c.endpoint.query, c.query);
        if (c.body) {
            // Two layers have to hold before the text can be read: that the call has a body, and
            // that the body has a value.
            ASSERT_TRUE(c.endpoint.body && *c.endpoint.body);
            // Parses the body back into a map, so {"type":"ban"} matches however it was spaced.
            const auto members = json::decode<Members>(**c.endpoint.body);
            ASSERT_TRUE(members) << **c.endpoint.body;
            EXPECT_EQ(*members, *c.body);
        } else {
            EXPECT_FALSE(c.endpoint.body);
        }

        // The calls sent as nobody need no sign-in: they go without the token of a signed-in
        // client, and are answered alike.
        const bool needsSignIn = c.signer != Signer::nobody;
        EXPECT_EQ(c.endpoint.signIn, needsSignIn ? SignIn::needed : SignIn::notNeeded);
        // The nobody calls go through Steve's client on purpose: with a token at hand, its absence
        // from the request proves that the endpoint kept it out. Signing in happens here, before
        // the send, so its requests cannot be mistaken for the case's own.
        const APIClient& client = c.signer == Signer::staff ? owner : signedIn("Steve");
        // No value means success. On failure the comparison prints the error's message.
        EXPECT_EQ(c.send(client), std::nullopt);
        const auto sent = demo.service.lastRequest();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->method, requestLineMethod(c.method));
        // Checks what went over the wire, where the check of signIn above covered just the
        // description.
        EXPECT_EQ(sent->header("Authorization").has_value(), needsSignIn);
        // Bodiless calls say nothing of a content type.
        EXPECT_EQ(sent->header("Content-Type").has_value(), c.body.has_value());
    }
}

TEST(CatalogueRules, ConstantsAreBuiltOnceAndSharedCallsAreBuiltEachTime) {
    // Compares addresses, not contents: two calls must return a reference to the same object, so a
    // caller may keep the reference.
    EXPECT_EQ(&API::me(), &API::me());
    EXPECT_EQ(&API::Staff::overview(), &API::Staff::overview());
    EXPECT_EQ(&API::accountInsights(), &API::accountInsights());
    EXPECT_EQ(&API::Staff::reviews(), &API::Staff::reviews());
}

TEST(CatalogueRules, TextsInPathsStayOneSegment) {
    // A slash in a name would otherwise add a segment and address another resource. The ".." row
    // matters for a different reason: players/../matches would collapse to matches when the URL is
    // resolved, so the dots are encoded too.
    const std::vector<std::pair<EndpointDescription, std::string>> cases{
        {API::player("a/b c"), "players/a%2Fb%20c"},
        {API::ladder("a/b", "x/y"), "players/a%2Fb/ladders/x%2Fy"},
        {API::matches("..", {}, {}, {}, 1), "players/%2E%2E/matches"},
        {API::eloHistory("a b", {}, 1), "players/a%20b/elo-history"},
        {API::playerTiers("a/b"), "players/a%2Fb/tiers"},
        {API::leaderboard("a/b", Queue::ranked, 1), "leaderboards/a%2Fb"},
        {API::club("A/B"), "clubs/A%2FB"},
        {API::Staff::player("a b"), "staff/players/a%20b"},
        {API::Staff::punish("a/b", "", "", ""), "staff/players/a%2Fb/punish"},
        {API::Staff::pardon("a/b", ""), "staff/players/a%2Fb/pardon"},
        {API::Staff::setRank("a/b", ""), "staff/players/a%2Fb/rank"},
    };
    for (const auto& [endpoint, path] : cases) {
        EXPECT_EQ(endpoint.path, path);
    }
}

TEST(CatalogueRules, BeforeIsWholeSecondsWithTheFractionDropped) {
    // The fraction is cut towards zero, so -1.9 gives -1 and not -2. Values beyond the range of a
    // 64-bit integer end at its limits: 1e30 becomes the largest and -1e30 the smallest, where a
    // plain conversion would be undefined.
    const std::vector<std::pair<double, std::string>> cases{{1.9, "1"},
                                                            {0.0, "0"},
                                                            {-1.9, "-1"},
                                                            {1'700'000'000.999, "1700000000"},
                                                            {1e30, "9223372036854775807"},
                                                            {-1e30, "-9223372036854775808"}};
    for (const auto& [seconds, text] : cases) {
        const auto endpoint = API::matches("Steve", {}, {}, instantFromSeconds(seconds), 20);
        // With no mode or queue given, just the limit and the date remain. The size is asserted
        // first because the next line reads the second item.
        ASSERT_EQ(endpoint.query.size(), 2u) << seconds;
        EXPECT_EQ(endpoint.query[1], (QueryItem{"before", text})) << seconds;
    }
    // An instant that is no number is no date: the item is left out.
    const auto nan = API::matches("Steve", {}, {}, instantFromSeconds(std::nan("")), 20);
    // Converting NaN to an integer has no defined result, so the list holds the limit alone and
    // the call asks for matches without a date.
    EXPECT_EQ(nan.query, (std::vector<QueryItem>{{"limit", "20"}}));
}

TEST(CatalogueRules, SignInURLAddsThePageAndTheChallengeToTheBase) {
    const auto url = API::signInURL("a+b/c=d e", "https://tovrin.example/api/v1/");
    ASSERT_TRUE(url);
    // In the query, "+" becomes %2B because many servers read a bare plus as a space, "=" becomes
    // %3D and the space %20. The slash may stand in a query as it is.
    EXPECT_EQ(url->text(), "https://tovrin.example/api/v1/auth/microsoft?app=a%2Bb/c%3Dd%20e");
    // The base without its final slash must give the same address, with "v1" kept and one slash
    // put in.
    const auto noSlash = API::signInURL("x", "https://tovrin.example/api/v1");
    ASSERT_TRUE(noSlash);
    EXPECT_EQ(noSlash->text(), "https://tovrin.example/api/v1/auth/microsoft?app=x");
    // A base that cannot be parsed gives no URL at all, so callers have to check the result before
    // they open it.
    EXPECT_FALSE(API::signInURL("x", "not a url"));
}

} // namespace
} // namespace tovrin
