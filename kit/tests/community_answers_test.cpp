// The demo service's community and staff answers through the real client: sign-in from page to
// session, the token checks of account and staff calls, and its problem documents.

#include "support/demo_client.hpp"
#include "support/demo_sign_in.hpp"
#include "tovrin/api.hpp"
#include "tovrin/json/codec.hpp"

#include <gtest/gtest.h>

namespace tovrin {
namespace {

// Offers two clients on one service and one session. signedInClient has its own credentials, so
// signing it in leaves demo.client signed out, and a test can compare both views. The members must
// keep this order, since the client's initializer reads the two before it.
class CommunityAnswers : public ::testing::Test {
protected:
    testing::DemoClient demo;
    std::shared_ptr<Credentials> signedInCredentials = std::make_shared<Credentials>();
    APIClient signedInClient{demo.service.baseURL(), demo.session, signedInCredentials, {}};

    // Runs the whole sign-in for a player and stores the token, which is what makes later calls of
    // signedInClient carry it. A failed ASSERT leaves only this helper, so the calling test goes
    // on without the new token.
    void signIn(std::string_view player) {
        const auto session = testing::signInToDemo(signedInClient, *demo.session, player);
        ASSERT_TRUE(session) << session.error();
        EXPECT_TRUE(signedInCredentials->store(session->token));
    }
};

TEST_F(CommunityAnswers, SigningInGivesASessionThatTheAccountCallsAccept) {
    // Asking who one is works without a token and gives an answer rather than a 401. It sets the
    // baseline for the same call after signing in.
    const auto before = demo.client.send(API::me());
    ASSERT_TRUE(before);
    EXPECT_EQ(*before, (AuthIdentity{true, false, std::nullopt, std::nullopt}));

    signIn("NovaBlade");
    const auto me = signedInClient.send(API::me());
    ASSERT_TRUE(me) << me.error().message();
    EXPECT_EQ(*me, (AuthIdentity{true, true, "NovaBlade", "admin"}));
    const auto insights = signedInClient.send(API::accountInsights());
    ASSERT_TRUE(insights) << insights.error().message();
    EXPECT_EQ(insights->name, "NovaBlade");
    EXPECT_FALSE(insights->metrics.empty());
    const auto staff = signedInClient.send(API::Staff::me());
    ASSERT_TRUE(staff) << staff.error().message();
    EXPECT_EQ(staff->role, StaffRole::admin);

    // Logging out ends the session on the service: the same token is refused afterwards.
    const auto out = signedInClient.send(API::logout());
    ASSERT_TRUE(out) << out.error().message();
    EXPECT_FALSE(out->authenticated);
    const auto after = signedInClient.send(API::accountInsights());
    ASSERT_FALSE(after);
    // The message shows that a token was still sent after logging out. Without one, the service
    // would say "Sign in to use this call" instead.
    EXPECT_EQ(
        after.error(),
        APIError::status(401, "The session token is not valid or has expired: sign in again"));
}

TEST_F(CommunityAnswers, OnlyTheVerifierOfTheChallengeFinishesASignInAndOnlyOnce) {
    const auto secret = SignInSecret::make();
    ASSERT_TRUE(secret);
    // The challenge can be computed again from the verifier. The page receives only the challenge,
    // and the verifier appears first in the exchange.
    EXPECT_EQ(secret->challenge, SignInSecret::challengeOf(secret->verifier));
    EXPECT_EQ(secret->verifier.size(), 43u);
    const auto page = API::signInURL(secret->challenge, demo.service.baseURL());
    ASSERT_TRUE(page);
    // Loads the page anew on every call, so each call starts another sign-in with its own ticket
    // and the same challenge. It uses EXPECT because ASSERT returns nothing and cannot stand in a
    // lambda that returns a string.
    const auto ticketOf = [&] {
        const auto answer = demo.session->perform(
            HttpRequest{.url = page->text(), .method = "GET", .headers = {}, .body = {}});
        EXPECT_TRUE(answer && answer->statusCode == 200);
        return demo::ticketOfSignInPage(answer ? answer->body : "").value_or("");
    };

    const std::string wrongTicket = ticketOf();
    // One added character makes the verifier wrong while the ticket is still fresh, so the refusal
    // can be due to the verifier alone.
    const auto wrong = demo.client.send(API::appToken(wrongTicket, secret->verifier + "x"));
    ASSERT_FALSE(wrong);
    EXPECT_EQ(wrong.error(),
              APIError::status(400, "The verifier does not match the challenge the sign-in began "
                                    "with"));
    // A ticket is used up by its first exchange, even a failed one.
    const auto again = demo.client.send(API::appToken(wrongTicket, secret->verifier));
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error(),
              APIError::status(400, "The ticket is unknown, used or expired: sign in again"));

    // The token of an earlier session has no part in the exchange, which needs no sign-in.
    EXPECT_TRUE(demo.credentials->store("earlier-session-token"));
    const std::string ticket = ticketOf();
    const auto session = demo.client.send(API::appToken(ticket, secret->verifier));
    ASSERT_TRUE(session) << session.error().message();
    // Looks at the most recent request, so it must come before any further call. The stored token
    // has to be missing from it.
    EXPECT_FALSE(demo.service.lastRequest()->header("Authorization"));
    EXPECT_FALSE(session->token.empty());
    EXPECT_GT(session->expiresAt, now());
    // A successful exchange uses up the ticket just as a failed one does.
    EXPECT_FALSE(demo.client.send(API::appToken(ticket, secret->verifier)));

    // Goes through the session directly, because the page is fetched by its address and not as an
    // API call. The refusal arrives as a normal answer with status 400, not as a failed request.
    const auto badChallenge = demo.session->perform(
        HttpRequest{.url = API::signInURL("short", demo.service.baseURL())->text(),
                    .method = "GET",
                    .headers = {},
                    .body = {}});
    ASSERT_TRUE(badChallenge);
    EXPECT_EQ(badChallenge->statusCode, 400);
}

TEST_F(CommunityAnswers, ProtectedCallsAnswerProblemDocuments) {
    // Each row names who calls, what is called and the exact error. Rows with a signed-in player
    // who lacks the role expect 403, while the Tovrin rows have enough rights to get as far as the
    // lookup and its 404 or 400. The last four rows have no signer and still expect 404 or 400
    // rather than 401, so those calls are open to everyone.
    const struct {
        const char* label;
        std::optional<std::string> signer; ///< who is signed in; nothing for no token
        EndpointDescription endpoint;
        APIError error;
    } cases[] = {
        {"no token", {}, API::accountInsights(), APIError::status(401, "Sign in to use this call")},
        {"no token", {}, API::linkCode(), APIError::status(401, "Sign in to use this call")},
        {"no token", {}, API::logout(), APIError::status(401, "Sign in to use this call")},
        {"no token", {}, API::Staff::overview(), APIError::status(401, "Sign in to use this call")},
        {"no token",
         {},
         API::Staff::removePlacement(1),
         APIError::status(401, "Sign in to use this call")},
        {"not staff", "Steve", API::Staff::me(),
         APIError::status(403, "The staff tools are for staff members only")},
        {"a tester punishing", "Kestrel", API::Staff::punish("Steve", "ban", "1d", "test"),
         APIError::status(403, "This needs the moderator role or higher; Kestrel is tester")},
        {"a moderator ranking", "Mira", API::Staff::setRank("Steve", "vip"),
         APIError::status(403, "This needs the admin role or higher; Mira is moderator")},
        {"unknown player", "Tovrin", API::Staff::player("Nobody"),
         APIError::status(404, R"(No player is called "Nobody")")},
        {"unknown rank", "Tovrin", API::Staff::setRank("Steve", "king"),
         APIError::status(400, R"(No rank is called "king")")},
        {"reviewed test", "Tovrin", API::Staff::review(1, true),
         APIError::status(404, "No test 1 waits for review")},
        {"unknown placement", "Tovrin", API::Staff::removePlacement(999'999),
         APIError::status(404, "No placement 999999")},
        {"unknown player",
         {},
         API::playerTiers("Nobody"),
         APIError::status(404, R"(No player is called "Nobody")")},
        {"unknown club",
         {},
         API::club("NOPE"),
         APIError::status(404, R"(No club has the tag "NOPE")")},
        {"unknown match",
         {},
         API::match(1),
         APIError::status(404, "No match 1 was played in the last thirty days")},
        {"unknown board",
         {},
         API::tierBoard("skywars", TierPlatform::pc),
         APIError::status(404, R"(No tier board is kept for mode "skywars")")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + c.endpoint.path);
        // Removes the token of the previous row. Otherwise a row without a signer would be sent in
        // the name of an earlier player.
        EXPECT_TRUE(signedInCredentials->store(std::nullopt));
        if (c.signer) {
            signIn(*c.signer);
        }
        // Rebuilds the call with one common answer type, so that rows with different answers can
        // share this loop. The type has no effect on the outcome, as an error is expected from
        // each row.
        const auto answer = signedInClient.send(Endpoint<StaffActionResult>(
            c.endpoint.path, c.endpoint.method, c.endpoint.query, c.endpoint.body));
        ASSERT_FALSE(answer);
        EXPECT_EQ(answer.error(), c.error) << answer.error().message();
        const auto sent = demo.service.lastRequest();
        ASSERT_TRUE(sent);
        // The token goes along exactly when someone is signed in. Signing in sends requests of its
        // own, so this has to look at the last one.
        EXPECT_EQ(sent->header("Authorization").has_value(), c.signer.has_value());
    }

    // A token the service never issued is refused, on every protected call.
    EXPECT_TRUE(signedInCredentials->store("made-up"));
    // The call that answers without any token refuses a false one, so an unknown token is not
    // treated as being signed out.
    const auto madeUp = signedInClient.send(API::me());
    ASSERT_FALSE(madeUp);
    EXPECT_EQ(
        madeUp.error(),
        APIError::status(401, "The session token is not valid or has expired: sign in again"));
}

TEST_F(CommunityAnswers, AnswersEncodeAndDecodeToEqualRecords) {
    // The staff calls below need a staff member's token. The public ones use demo.client and so
    // run without it.
    signIn("Tovrin");
    // Encodes an answer, decodes it and compares the two, with the record type taken from the
    // answer by removing const and the reference. An ASSERT ends only this one lambda call, so the
    // remaining answers are still checked. Equality shows that both directions agree, not that the
    // service's values are right.
    const auto roundTrip = [](const auto& answer) {
        ASSERT_TRUE(answer) << answer.error().message();
        const auto encoded = json::encode(*answer);
        ASSERT_TRUE(encoded);
        const auto decoded = json::decode<std::decay_t<decltype(*answer)>>(*encoded);
        ASSERT_TRUE(decoded) << decoded.error().description();
        EXPECT_EQ(*decoded, *answer);
    };
    roundTrip(demo.client.send(API::club("EP")));
    roundTrip(demo.client.send(API::clubSeason(24)));
    roundTrip(demo.client.send(API::clubWars(50)));
    roundTrip(demo.client.send(API::clubTournaments(50)));
    roundTrip(demo.client.send(API::tierBoard(ModeKey::noDebuff, TierPlatform::pc)));
    roundTrip(demo.client.send(API::tierOverall(TierPlatform::pe, 100)));
    roundTrip(demo.client.send(API::playerTiers("Steve")));
    // These answers come from protected calls and therefore go through the signed-in client.
    roundTrip(signedInClient.send(API::accountInsights()));
    roundTrip(signedInClient.send(API::Staff::overview()));
    roundTrip(signedInClient.send(API::Staff::player("Griefer42")));
    roundTrip(signedInClient.send(API::Staff::testers()));
    roundTrip(signedInClient.send(API::Staff::team()));
}

} // namespace
} // namespace tovrin
