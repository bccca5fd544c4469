/*
 * Drives a real APIClient over HTTP against a demo service running alongside the test, and checks
 * both what the caller gets back and what went out on the wire. A typical test makes a DemoClient,
 * sets an answer for a path, sends an endpoint, then reads the service's last request or the cache
 * file named after the full URL. A DemoClient's client shares its session, credentials and cache
 * with the test, so storing a token or stopping the service changes what the next send does. The
 * order of steps therefore matters: a cached copy has to be made before the service is stopped,
 * and counters are reset before the sends they count. Where the demo service cannot play the part,
 * a raw peer answers with fixed bytes.
 */
#include "fs/files.hpp"
#include "support/demo_client.hpp"
#include "support/raw_peer.hpp"
#include "support/request_watch.hpp"
#include "support/text_pattern.hpp"
#include "tovrin/api.hpp"
#include "tovrin/file_keychain.hpp"

#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace tovrin {
namespace {

using testing::DemoClient;
using testing::RequestWatch;

// The path as the service sees it. Endpoints name just "network/status"; the base URL supplies the
// rest, so the same call has this path on the wire and baseURL() + "network/status" as its cache
// key.
constexpr std::string_view statusPath = "/api/v1/network/status";
// A raw string, so the line break and indent before "port" are part of the body. Tests that
// compare the cache file with it thus also prove that the client stores the bytes received and
// does not write the JSON out afresh.
constexpr std::string_view statusBody =
    R"({"online":1287,"maxPlayers":5000,"version":"1.21.50","address":"play.tovrin.example",
        "port":19132,"season":7,"updatedAt":"2026-12-31T05:40:00.000Z"})";

/// The status call as a call that needs sign-in: the same path and answer, sent with the token.
const Endpoint<NetworkStatus>& signedStatus() {
    // Built directly from a path and a method, without the mark API::networkStatus() carries that
    // sign-in is not needed. Being static, it is made on the first call and outlives the
    // references handed out.
    static const Endpoint<NetworkStatus> endpoint("network/status", Method::get);
    return endpoint;
}

// Fields other than status and body keep their defaults; tests that need a delay, an early close
// or extra headers set them on the returned value before passing it to the service.
demo::Reply reply(int status, std::string body) {
    demo::Reply answer;
    answer.status = status;
    answer.body = std::move(body);
    return answer;
}

// No answer is set here, so the service's own status record is what gets decoded. The second half
// checks the request's headers, including the ones that must be absent from an unsigned call
// without a body.
TEST(APIClientSend, DecodesTheServiceAnswer) {
    DemoClient demo;
    const auto status = demo.client.send(API::networkStatus());
    // Stops the test on failure, because the lines below dereference the result. The message is
    // evaluated just in that case, when there is an error to read.
    ASSERT_TRUE(status) << status.error().message();
    EXPECT_TRUE(status->isReachable());
    EXPECT_EQ(status->address, "play.tovrin.example");

    const auto request = demo.service.lastRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->path, statusPath);
    EXPECT_EQ(request->header("Accept"), "application/json");
    EXPECT_FALSE(request->header("Authorization"));
    EXPECT_FALSE(request->header("Content-Type"));
    EXPECT_TRUE(request->header("User-Agent")->starts_with("TovrinKit/"));
    // Looks for gzip inside the value instead of comparing the whole, since the header may list
    // further codings.
    EXPECT_NE(request->header("Accept-Encoding")->find("gzip"), std::string::npos);
}

// Tests both edges of the success range: 299 still decodes, while 300 fails as status 300 although
// its body is a valid record. The 302 carries no Location header, so there is nothing to follow
// and it counts as the final status.
TEST(APIClientSend, SucceedsExactlyOnTwoHundredsStatuses) {
    DemoClient demo;
    // 1xx answers are interim in HTTP/1.1 and never reach the client as a final status.
    for (const int code : {200, 201, 299, 300, 302, 404, 500, 599}) {
        // The 200 comes first and leaves a cached copy behind, so the later failures also show
        // that an error status is reported and not papered over with the cached body.
        demo.service.answer(std::string(statusPath), reply(code, std::string(statusBody)));
        const auto status = demo.client.send(API::networkStatus());
        if (code >= 200 && code <= 299) {
            EXPECT_TRUE(status) << code;
        } else {
            ASSERT_FALSE(status) << code;
            EXPECT_EQ(status.error(), APIError::status(code)) << code;
        }
    }
}

// The error's text is taken from "detail", then from "title", and is absent when neither can be
// read as a string. Without a text the message falls back to the code, as in "HTTP 404".
TEST(APIClientSend, FailingStatusesCarryTheProblemDocument) {
    // One answer body with the text the error should carry and the message the user should see.
    // The two differ when there is no text: nullopt in the first, "HTTP 404" in the second.
    struct Case {
        std::string body;
        std::optional<std::string> text;
        std::string message;
    };
    const Case cases[] = {
        {R"({"title":"Not Found","detail":"No player named Herobrine","status":404})",
         "No player named Herobrine", "No player named Herobrine"},
        {R"({"title":"Not Found"})", "Not Found", "Not Found"},
        {"{}", std::nullopt, "HTTP 404"},
        {"<html>Not Found</html>", std::nullopt, "HTTP 404"},
        {R"({"title":404})", std::nullopt, "HTTP 404"},
        // A document that is not valid JSON in a value nobody reads gives no detail either.
        {R"({"title":"Not Found","detail":"No player named Herobrine","instance":[1,,2]})",
         std::nullopt, "HTTP 404"},
        {R"({"title":"Not Found","extensions":{"retry":{"after" 1}}})", std::nullopt, "HTTP 404"},
    };
    DemoClient demo;
    for (const auto& [body, text, message] : cases) {
        demo.service.answer(std::string(statusPath), reply(404, body));
        const auto status = demo.client.send(API::networkStatus());
        ASSERT_FALSE(status);
        // Comparing with the text included tells a missing detail from a wrong one, which the code
        // 404 alone would not.
        EXPECT_EQ(status.error(), APIError::status(404, text)) << body;
        EXPECT_EQ(status.error().message(), message);
        EXPECT_TRUE(status.error().isNotFound());
    }
}

// A 200 with valid JSON of the wrong shape is an error of its own kind, neither a status nor a
// transport failure.
TEST(APIClientSend, AnswerThatDoesNotDecodeFailsWithDecoding) {
    DemoClient demo;
    demo.service.answer(std::string(statusPath), reply(200, R"({"online":"many"})"));
    const auto status = demo.client.send(API::networkStatus());
    ASSERT_FALSE(status);
    ASSERT_TRUE(status.error().is<APIError::Decoding>());
    // The description is for developers and names the member, the expected type and the found one.
    // The message checked after it is for users and stays general.
    EXPECT_EQ(status.error().as<APIError::Decoding>()->description,
              "online: expected an integer, found a string");
    EXPECT_EQ(status.error().message(), "Unexpected response from the server");
}

// The record has no use for "extra", so a decoder that skipped unknown members without parsing
// them would accept these bodies. The whole document has to be valid JSON before it is decoded or
// stored.
TEST(APIClientSend, MalformedJSONUnderAnUnreadKeyIsNeitherAcceptedNorCached) {
    for (const std::string_view unread : {"[1,,2]", "01", "NaN", R"({"y" 1})"}) {
        // A new client for each body starts with no cached copy, so the file check at the end
        // speaks for this body alone.
        DemoClient demo;
        std::string body(statusBody);
        // Position 1 is just after the opening brace, so the first body begins
        // {"extra":[1,,2],"online":1287 and the broken value comes before the members that are
        // read.
        body.insert(1, R"("extra":)" + std::string(unread) + ",");
        demo.service.answer(std::string(statusPath), reply(200, body));
        const auto status = demo.client.send(API::networkStatus());
        ASSERT_FALSE(status) << body;
        ASSERT_TRUE(status.error().is<APIError::Decoding>()) << status.error().message();
        EXPECT_TRUE(
            status.error().as<APIError::Decoding>()->description.starts_with("extra: invalid JSON"))
            << status.error().as<APIError::Decoding>()->description;
        // A stored copy would bring the broken body back on a later offline call, so the file must
        // not exist at all.
        EXPECT_FALSE(
            std::filesystem::exists(demo.cache.file(demo.service.baseURL() + "network/status")))
            << body;
    }
}

// Stopping the service leaves its port with no listener, so the connection attempt itself is
// refused.
TEST(APIClientSend, ConnectionRefusedIsATransportFailure) {
    DemoClient demo;
    demo.service.stop();
    // With no cache there is no stored body to fall back on, and the connection's own failure
    // comes through.
    const auto status = demo.uncached().send(API::networkStatus());
    ASSERT_FALSE(status);
    ASSERT_TRUE(status.error().is<APIError::Transport>());
    EXPECT_TRUE(status.error().message().starts_with("Could not connect to the server"))
        << status.error().message();
}

// The status line says 200, yet the answer must not count as a success when the connection ends
// before the body does.
TEST(APIClientSend, ConnectionLostMidBodyIsATransportFailure) {
    DemoClient demo;
    auto truncated = reply(200, std::string(statusBody));
    // Far fewer bytes than statusBody holds, so the client cannot have received the complete
    // answer.
    truncated.closeAfterBytes = 20;
    demo.service.answer(std::string(statusPath), truncated);
    const auto status = demo.client.send(API::networkStatus());
    ASSERT_FALSE(status);
    EXPECT_TRUE(status.error().is<APIError::Transport>()) << status.error().message();
    // Half a body must not be left in the cache either, where it would take the place of a good
    // copy.
    EXPECT_FALSE(
        std::filesystem::exists(demo.cache.file(demo.service.baseURL() + "network/status")));
}

// The peer's first bytes are no HTTP status line, so there is neither a status nor a body to
// report, and the failure belongs to the connection.
TEST(APIClientSend, APeerThatDoesNotSpeakHTTPIsATransportFailure) {
    testing::RawPeer peer("SSH-2.0-OpenSSH_9.2\r\n");
    // A session of its own, empty credentials and no cache: nothing but the peer's bytes can
    // decide the outcome.
    const APIClient client(peer.baseURL(), std::make_shared<HttpSession>(),
                           std::make_shared<Credentials>(), std::nullopt);
    const auto status = client.send(API::networkStatus());
    ASSERT_FALSE(status);
    EXPECT_TRUE(status.error().is<APIError::Transport>()) << status.error().message();
}

// The cache is a convenience: failing to store a good answer must not turn that answer into an
// error.
TEST(APIClientSend, ACacheThatCannotBeWrittenIsIgnored) {
    DemoClient demo;
    // Puts a regular file where the cache below expects a directory. No folder can be created
    // beneath it, so the write fails whatever rights the user running the tests has.
    ASSERT_TRUE(fs::replaceFile(demo.folder.path() / "file", "x"));
    const APIClient client(demo.service.baseURL(), demo.session, demo.credentials,
                           ResponseCache(demo.folder.path() / "file" / "sorvid"));
    EXPECT_TRUE(client.send(API::networkStatus()));
}

// The base "::" gives no usable URL. The client reports that as a transport error naming the
// endpoint's path, before it opens a connection, which the request count of 0 confirms.
TEST(APIClientSend, BadBaseURLSendsNothing) {
    DemoClient demo;
    const APIClient broken("::", demo.session, demo.credentials, std::nullopt);
    const auto status = broken.send(API::networkStatus());
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), APIError::transport("Bad path network/status"));
    EXPECT_EQ(demo.service.requestCount(), 0u);
}

TEST(APIClientSend, SendsMethodsAndBodiesAsDescribed) {
    DemoClient demo;
    // Answers are set by path, so each new path needs its own. The body is a status record because
    // the endpoints here are typed as NetworkStatus whatever their path.
    demo.service.answer("/api/v1/auth/logout", reply(200, std::string(statusBody)));
    ASSERT_TRUE(demo.client.send(Endpoint<NetworkStatus>("auth/logout", Method::post)));
    auto request = demo.service.lastRequest();
    EXPECT_EQ(request->method, "POST");
    // A POST without a body must not announce a content type, as there is no content to describe.
    EXPECT_FALSE(request->header("Content-Type"));
    EXPECT_EQ(request->body, "");

    demo.service.answer("/api/v1/auth/app/token", reply(200, std::string(statusBody)));
    // withJSON turns the pairs into one JSON object and marks the request as JSON. The exact text
    // is compared below, so members must come out in the order shown and without spaces.
    ASSERT_TRUE(demo.client.send(Endpoint<NetworkStatus>::withJSON(
        "auth/app/token", Method::post, {{"ticket", "t"}, {"verifier", "v"}})));
    request = demo.service.lastRequest();
    EXPECT_EQ(request->header("Content-Type"), "application/json");
    EXPECT_EQ(request->body, R"({"ticket":"t","verifier":"v"})");

    demo.service.answer(std::string(statusPath), reply(200, std::string(statusBody)));
    for (const auto& [method, text] :
         {std::pair{Method::put, "PUT"}, std::pair{Method::delete_, "DELETE"}}) {
        // The same path and answer serve both methods, so the recorded method is the one thing
        // that differs between the two rounds.
        ASSERT_TRUE(demo.client.send(Endpoint<NetworkStatus>("network/status", method)));
        EXPECT_EQ(demo.service.lastRequest()->method, text);
    }
}

TEST(APIClientSend, EveryMethodAfterEveryOtherOnOneSessionSendsOnlyItsOwn) {
    // The session keeps its transfer handles set up between requests: nothing of one request's
    // method or body may carry over to the next.
    DemoClient demo;
    demo.service.answer(std::string(statusPath), reply(200, std::string(statusBody)));
    const std::string url = demo.service.baseURL() + "network/status";
    // The order is chosen so that leftovers would show. A GET follows the PUT with "put" and the
    // POST with "post", so a kept body would be sent again; a GET also follows the first HEAD, so
    // a kept "no body" setting would empty its answer. The POST with an empty last field has no
    // body at all, after one that had.
    const std::vector<HttpRequest> requests{{url, "HEAD", {}, {}},     {url, "GET", {}, {}},
                                            {url, "PUT", {}, "put"},   {url, "GET", {}, {}},
                                            {url, "DELETE", {}, {}},   {url, "HEAD", {}, {}},
                                            {url, "POST", {}, "post"}, {url, "GET", {}, {}},
                                            {url, "POST", {}, {}},     {url, "GET", {}, {}}};
    for (const HttpRequest& request : requests) {
        SCOPED_TRACE(request.method);
        // Goes to the session directly, since HEAD and free choice of method and body are wanted
        // here without the client's decoding and caching.
        const auto response = demo.session->perform(request);
        ASSERT_TRUE(response) << response.error().description;
        EXPECT_EQ(response->statusCode, 200);
        // HTTP gives a HEAD answer no body, even though the service was told to reply with
        // statusBody.
        EXPECT_EQ(response->body, request.method == "HEAD" ? "" : statusBody);
        const auto sent = demo.service.lastRequest();
        EXPECT_EQ(sent->method, request.method);
        EXPECT_EQ(sent->body, request.body.value_or(""));
        // PUT, POST and DELETE state a length even when they have no body, while GET and HEAD
        // state none. A length on a GET would be a sign of the preceding request's setup.
        EXPECT_EQ(sent->header("Content-Length").has_value(),
                  request.method != "GET" && request.method != "HEAD");
    }
}

TEST(APIClientSend, AGetWithABodySendsItWithItsType) {
    // The demo service's server reads no body on a GET, so a raw peer takes this request.
    testing::RawPeer peer("HTTP/1.1 200 OK\r\nContent-Length: " +
                          std::to_string(statusBody.size()) + "\r\n\r\n" + std::string(statusBody));
    // The client is built by hand because it has to point at the peer. With empty credentials and
    // no cache, the request holds nothing beyond what the endpoint asks for.
    const APIClient client(peer.baseURL(), std::make_shared<HttpSession>(),
                           std::make_shared<Credentials>(), std::nullopt);
    ASSERT_TRUE(client.send(
        Endpoint<NetworkStatus>("network/status", Method::get, {{"a", "1"}}, R"({"x":"y"})")));
    // The peer hands back the raw bytes, so the checks cover the request line with its query, the
    // header and the body's place after the blank line.
    const std::string request = peer.request();
    EXPECT_TRUE(request.starts_with("GET /api/v1/network/status?a=1 HTTP/1.1\r\n")) << request;
    EXPECT_NE(request.find("\r\nContent-Type: application/json\r\n"), std::string::npos);
    EXPECT_TRUE(request.ends_with("\r\n\r\n{\"x\":\"y\"}")) << request;
}

// Changes the stored token between sends on one client. The client has to read the credentials for
// each signed call, because a token remembered from an earlier send would fail the later checks.
TEST(APIClientSend, SignsCallsThatNeedSignInWithTheStoredToken) {
    DemoClient demo;
    EXPECT_TRUE(demo.credentials->store("session-token-1"));
    ASSERT_TRUE(demo.client.send(signedStatus()));
    EXPECT_EQ(demo.service.lastRequest()->header("Authorization"), "Bearer session-token-1");
    // A call that needs no sign-in goes without it, whoever is signed in.
    ASSERT_TRUE(demo.client.send(API::networkStatus()));
    EXPECT_FALSE(demo.service.lastRequest()->header("Authorization"));

    // An empty token still counts as stored, so the header goes out with the bare scheme. Storing
    // nullopt, as below, is what removes the token and with it the header.
    EXPECT_TRUE(demo.credentials->store(""));
    ASSERT_TRUE(demo.client.send(signedStatus()));
    EXPECT_EQ(demo.service.lastRequest()->header("Authorization"), "Bearer");

    EXPECT_TRUE(demo.credentials->store(std::nullopt));
    ASSERT_TRUE(demo.client.send(signedStatus()));
    EXPECT_FALSE(demo.service.lastRequest()->header("Authorization"));
}

// The credentials' service name is derived from the base URL. Two services running at once have
// different base URLs, so a token stored for one must not turn up at the other.
TEST(APIClientForService, SignsWithTheTokenTheUserStoredForThatServiceAndNoOther) {
    demo::DemoService stored;
    demo::DemoService other;
    // The user's keychain: here the scratch home's file store, since no Secret Service answers.
    ASSERT_TRUE(Credentials(*Credentials::serviceFor(stored.baseURL())).store("stored-token"));

    // Takes just the base URL and finds the token by itself; the token was stored through a
    // separate Credentials object, so it can have come from the keychain alone.
    const auto client = APIClient::forService(stored.baseURL());
    EXPECT_EQ(client->baseURL(), stored.baseURL());
    ASSERT_TRUE(client->send(signedStatus()));
    EXPECT_EQ(stored.lastRequest()->header("Authorization"), "Bearer stored-token");

    // The second service has no stored token. Its signed call still succeeds, but without a
    // header.
    ASSERT_TRUE(APIClient::forService(other.baseURL())->send(signedStatus()));
    EXPECT_FALSE(other.lastRequest()->header("Authorization"));
}

// A line break in a header value would end the header and let the rest of the token pass as a
// header of its own, such as "X-Injected: yes". The client refuses these tokens before sending.
TEST(APIClientSend, ATokenThatWouldBreakTheHeaderIsNeverSent) {
    DemoClient demo;
    using namespace std::string_literals;
    // The s suffix matters for the third token: as a std::string it keeps its 7 characters, while
    // a plain C string would end at the NUL and leave just "abc", which is a valid token.
    for (const auto& token : {"abc\r\nX-Injected: yes"s, "abc\ndef"s, "abc\0def"s}) {
        EXPECT_TRUE(demo.credentials->store(token));
        const auto status = demo.client.send(signedStatus());
        ASSERT_FALSE(status);
        EXPECT_TRUE(status.error().is<APIError::Transport>());
        EXPECT_EQ(status.error().message(),
                  "The stored session token cannot be sent: it holds a line break or NUL; store "
                  "the token again, or remove it");
    }
    // Counted before the unsigned call below, so it covers the three refused sends and shows that
    // none reached the service.
    EXPECT_EQ(demo.service.requestCount(), 0u);
    // A call that needs no sign-in never reads the token.
    EXPECT_TRUE(demo.client.send(API::networkStatus()));
}

// A token that exists but may not be used is different from no token: the caller gets the reason
// and the remedy, and nothing is sent.
TEST(APIClientSend, ACallThatNeedsSignInSaysWhyTheStoredTokenWasRefused) {
    DemoClient demo;
    const testing::TemporaryFolder keychainFolder;
    const auto keychain = std::make_shared<FileKeychain>(keychainFolder.path() / "keychain");
    ASSERT_TRUE(keychain->add("service", "stored-token"));
    // The item is stored first and opened up afterwards: 0644 lets group and others read the file,
    // which is what makes the keychain refuse it.
    std::filesystem::permissions(keychain->file("service"), std::filesystem::perms(0644));
    // Shares the demo's session and cache and differs in its credentials, which read from the file
    // keychain made above.
    const APIClient client(demo.service.baseURL(), demo.session,
                           std::make_shared<Credentials>("service", keychain), demo.cache);

    // Sent as nobody's, it would only be told to sign in.
    const auto refused = client.send(signedStatus());
    ASSERT_FALSE(refused);
    // The whole text is compared, so the path, the mode and the command to repair it have to name
    // the very file that was refused.
    EXPECT_EQ(refused.error().message(),
              "The stored session token was refused: " + keychain->file("service").string() +
                  " can be read or written by other users (mode 0644), so the item in it is not "
                  "used: make it private with `chmod 600 " +
                  keychain->file("service").string() + "`, or store the token again");
    EXPECT_EQ(demo.service.requestCount(), 0u);
    // A call that needs no sign-in has no use for it.
    EXPECT_TRUE(client.send(API::networkStatus()));
}

TEST(APIClientSend, RedirectsNeverCarryTheTokenToAnotherHost) {
    // Bound to the IPv4 loopback address, so that the redirect below can reach it under a second
    // name.
    demo::DemoService other({.host = "127.0.0.1"});
    DemoClient demo;
    EXPECT_TRUE(demo.credentials->store("secret-token"));
    auto redirect = reply(302, "");
    // "localhost" is another host name than 127.0.0.1, though it reaches the same machine.
    redirect.headers.push_back({"Location", "http://localhost:" + std::to_string(other.port()) +
                                                "/api/v1/network/status"});
    demo.service.answer(std::string(statusPath), redirect);

    const auto status = demo.client.send(signedStatus());
    // The 302 itself has an empty body, so a decoded record means that the redirect was followed
    // and the other service answered.
    ASSERT_TRUE(status) << status.error().message();
    ASSERT_TRUE(other.lastRequest());
    // The request arrived there without the token. Passing it along would give the user's session
    // to whichever host a Location header names.
    EXPECT_FALSE(other.lastRequest()->header("Authorization"));
}

TEST(APIClientCache, GoodAnswersOfUnsignedGetsAreCachedVerbatim) {
    DemoClient demo;
    demo.service.answer(std::string(statusPath), reply(200, std::string(statusBody)));
    ASSERT_TRUE(demo.client.send(API::networkStatus()));
    // The cache names its files after the full URL, so a test can find the file without asking the
    // client.
    const auto file = demo.cache.file(demo.service.baseURL() + "network/status");
    EXPECT_EQ(fs::readWholeFile(file), statusBody);

    // Offline, the cached body answers.
    demo.service.stop();
    const auto offline = demo.client.send(API::networkStatus());
    ASSERT_TRUE(offline) << offline.error().message();
    // The number comes from statusBody; with the service stopped, the stored copy is the one place
    // it can have come from.
    EXPECT_EQ(offline->online, 1287);
}

TEST(APIClientCache, AnswersTellWhetherTheyCameFromTheCacheAndSinceWhen) {
    DemoClient demo;
    demo.service.answer(std::string(statusPath), reply(200, std::string(statusBody)));
    // Gives the decoded record together with the raw body and where the answer came from, while
    // send gives the record alone.
    const auto fresh = demo.client.sendReportingOrigin(API::networkStatus());
    ASSERT_TRUE(fresh) << fresh.error().message();
    EXPECT_EQ(fresh->origin, AnswerOrigin::network());
    EXPECT_EQ(fresh->body, statusBody); // as the service sent it
    EXPECT_EQ(fresh->record.online, 1287);

    // The cached copy dates from when its file was written.
    const auto file = demo.cache.file(demo.service.baseURL() + "network/status");
    // 2026-01-02T03:00:00Z
    const std::chrono::sys_seconds written{std::chrono::seconds{1767322800}};
    // File times run on their own clock, whose epoch may differ from the system clock's, so the
    // instant is converted first. Setting it by hand makes the expected time exact and clearly
    // different from the time of the test.
    std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(written));
    demo.service.stop();
    const auto cached = demo.client.sendReportingOrigin(API::networkStatus());
    ASSERT_TRUE(cached) << cached.error().message();
    // The origin reports the file's time, not the moment it was read, so a caller can tell how old
    // the answer is.
    EXPECT_EQ(cached->origin, AnswerOrigin::cache(Instant{written}));
    EXPECT_TRUE(cached->origin.isCached());
    EXPECT_EQ(cached->body, statusBody);
    EXPECT_EQ(cached->record, fresh->record);

    // Without a cached copy the failure is send's.
    const APIClient uncached = demo.uncached();
    const auto failed = uncached.sendReportingOrigin(API::networkStatus());
    ASSERT_FALSE(failed);
    const auto sent = uncached.send(API::networkStatus());
    ASSERT_FALSE(sent);
    // Both are the refused connection's transport failure; libcurl's text names how many
    // milliseconds each attempt took, which a loaded machine can make differ.
    const auto* failure = failed.error().as<APIError::Transport>();
    const auto* sendFailure = sent.error().as<APIError::Transport>();
    // Both pointers are dereferenced below, and as gives null for an error of another kind.
    ASSERT_TRUE(failure != nullptr && sendFailure != nullptr) << failed.error().message();
    const testing::TextPattern elapsed("after [0-9]+ ms");
    // Puts one fixed text in place of the time in both messages: "after 0 ms" and "after 3 ms"
    // each become "after N ms", and the rest must match exactly.
    EXPECT_EQ(elapsed.replacedIn(failure->text, "after N ms"),
              elapsed.replacedIn(sendFailure->text, "after N ms"));
}

// Two kinds of bad answer follow a good one. Both sends must fail although a good copy exists,
// because the cache stands in for a missing answer and not for a bad one.
TEST(APIClientCache, AnswersThatFailKeepTheEarlierBody) {
    DemoClient demo;
    demo.service.answer(std::string(statusPath), reply(200, std::string(statusBody)));
    ASSERT_TRUE(demo.client.send(API::networkStatus()));
    const auto file = demo.cache.file(demo.service.baseURL() + "network/status");

    // Valid JSON, but without members such as "address" that the record requires, so it fails to
    // decode and must not replace the file.
    demo.service.answer(std::string(statusPath), reply(200, R"({"online":1})"));
    EXPECT_FALSE(demo.client.send(API::networkStatus()));
    demo.service.answer(std::string(statusPath), reply(503, R"({"online":1})"));
    EXPECT_FALSE(demo.client.send(API::networkStatus()));
    EXPECT_EQ(fs::readWholeFile(file), statusBody);
}

// Stands for a file whose contents no longer fit the record. The caller is told why the network
// failed, not that a file it does not know about was unreadable.
TEST(APIClientCache, ACachedBodyThatNoLongerDecodesIsAMiss) {
    DemoClient demo;
    demo.service.stop();
    const auto file = demo.cache.file(demo.service.baseURL() + "network/status");
    // Written straight into the place where the client would look, as the client itself does not
    // store a body that fails to decode.
    ASSERT_TRUE(fs::replaceFile(file, R"({"online":12})"));
    const auto status = demo.client.send(API::networkStatus());
    ASSERT_FALSE(status);
    EXPECT_TRUE(status.error().message().starts_with("Could not connect to the server"));
}

TEST(APIClientCache, SignedRequestsNeitherWriteNorReadTheCache) {
    DemoClient demo;
    const auto file = demo.cache.file(demo.service.baseURL() + "network/status");
    EXPECT_TRUE(demo.credentials->store("token"));
    // The answer is good and the call is a GET; the token it carries is the one thing that keeps
    // it out of the cache.
    ASSERT_TRUE(demo.client.send(signedStatus()));
    EXPECT_EQ(demo.service.lastRequest()->header("Authorization"), "Bearer token");
    EXPECT_FALSE(std::filesystem::exists(file));

    // Signed out, the same request is cacheable again.
    EXPECT_TRUE(demo.credentials->store(std::nullopt));
    // What counts is whether a token was sent, not what the endpoint asks for: without one, the
    // answer is not personal to a user and may be stored.
    ASSERT_TRUE(demo.client.send(signedStatus()));
    EXPECT_TRUE(std::filesystem::exists(file));

    // Signed in again, a cached body is not served when the network fails.
    EXPECT_TRUE(demo.credentials->store("token"));
    demo.service.stop();
    const auto status = demo.client.send(signedStatus());
    ASSERT_FALSE(status);
    EXPECT_TRUE(status.error().is<APIError::Transport>());

    EXPECT_TRUE(demo.credentials->store(std::nullopt));
    // The copy was there all along: the same call succeeds offline as soon as the token is gone,
    // so it was the token that kept it from being served above.
    EXPECT_TRUE(demo.client.send(signedStatus()));
}

// The reverse of the signed case: the stored token plays no part here, because the call goes out
// without it.
TEST(APIClientCache, CallsThatNeedNoSignInAreCachedAndServedWhoeverIsSignedIn) {
    DemoClient demo;
    demo.service.answer(std::string(statusPath), reply(200, std::string(statusBody)));
    EXPECT_TRUE(demo.credentials->store("token"));
    ASSERT_TRUE(demo.client.send(API::networkStatus()));
    EXPECT_FALSE(demo.service.lastRequest()->header("Authorization"));
    const auto file = demo.cache.file(demo.service.baseURL() + "network/status");
    EXPECT_EQ(fs::readWholeFile(file), statusBody);

    // A call that needs sign-in, of the same URL, carries the token and leaves the copy alone.
    demo.service.answer(std::string(statusPath), reply(200, R"({"online":2,"address":"x",
        "port":1,"season":1,"updatedAt":"2026-12-31T05:40:00.000Z"})"));
    const auto signedAnswer = demo.client.send(signedStatus());
    ASSERT_TRUE(signedAnswer) << signedAnswer.error().message();
    // The value 2, against 1287 in the cached copy, shows that this answer came from the service.
    EXPECT_EQ(signedAnswer->online, 2);
    EXPECT_EQ(demo.service.lastRequest()->header("Authorization"), "Bearer token");
    // The signed answer was good and has the same URL, so the file would hold online 2 by now if
    // signed answers were stored.
    EXPECT_EQ(fs::readWholeFile(file), statusBody);

    // Offline, the copy answers the call that needs no sign-in, and never the signed one.
    demo.service.stop();
    const auto offline = demo.client.sendReportingOrigin(API::networkStatus());
    ASSERT_TRUE(offline) << offline.error().message();
    EXPECT_TRUE(offline->origin.isCached());
    EXPECT_EQ(offline->record.online, 1287);
    const auto signedOffline = demo.client.send(signedStatus());
    ASSERT_FALSE(signedOffline);
    EXPECT_TRUE(signedOffline.error().is<APIError::Transport>());
}

TEST(APIClientCache, OnlyGetsAreCachedAndQueriesMakeTheirOwnFiles) {
    DemoClient demo;
    demo.service.answer(std::string(statusPath), reply(200, std::string(statusBody)));
    const std::string base = demo.service.baseURL();
    // Sent first, while the cache is empty, so a file for the plain URL could have come from this
    // POST alone.
    ASSERT_TRUE(demo.client.send(Endpoint<NetworkStatus>("network/status", Method::post)));
    EXPECT_FALSE(std::filesystem::exists(demo.cache.file(base + "network/status")));

    // The query is part of the cache key. If it were left out, the answer for a=2 would overwrite
    // the one for a=1, and the plain URL checked last would have a file.
    ASSERT_TRUE(
        demo.client.send(Endpoint<NetworkStatus>("network/status", Method::get, {{"a", "1"}})));
    ASSERT_TRUE(
        demo.client.send(Endpoint<NetworkStatus>("network/status", Method::get, {{"a", "2"}})));
    EXPECT_TRUE(std::filesystem::exists(demo.cache.file(base + "network/status?a=1")));
    EXPECT_TRUE(std::filesystem::exists(demo.cache.file(base + "network/status?a=2")));
    EXPECT_FALSE(std::filesystem::exists(demo.cache.file(base + "network/status")));
}

TEST(APIClientCancel, EndsASilentRequestAtOnceAndIgnoresTheCache) {
    DemoClient demo;
    ASSERT_TRUE(demo.client.send(API::networkStatus())); // a cached body exists from here on
    auto silent = reply(200, std::string(statusBody));
    // Long enough that a client which waited for the answer would return a record and fail the
    // check for Cancelled.
    silent.delay = std::chrono::seconds{10};
    demo.service.answer(std::string(statusPath), silent);

    // Cancelled once the service holds the request: a cancel that did not take effect at once
    // would end in the answer, 10 s later, instead of in Cancelled.
    const RequestWatch watch(demo.service);
    std::stop_source stop;
    // Waits on a second thread, since the send below blocks this one. The thread is declared after
    // the watch and the stop source it refers to, so it is joined before they are destroyed.
    std::jthread canceller([&] {
        watch.waitFor(1);
        stop.request_stop();
    });
    const auto status = demo.client.send(API::networkStatus(), stop.get_token());
    ASSERT_FALSE(status);
    // A cached body is at hand, but the caller no longer wants an answer, so cancelling must not
    // be treated like a network failure.
    EXPECT_EQ(status.error(), APIError::cancelled());

    // A token that is stopped before the call gives the same result as one stopped midway.
    std::stop_source already;
    already.request_stop();
    EXPECT_EQ(demo.client.send(API::networkStatus(), already.get_token()).error(),
              APIError::cancelled());
}

// Two threads share one client and one session. A lock held for the length of a transfer would
// make the quick call wait 10 s for the slow one.
TEST(APIClientConcurrency, AQuickRequestDoesNotWaitForASlowOne) {
    DemoClient demo;
    auto slow = reply(200, std::string(statusBody));
    slow.delay = std::chrono::seconds{10};
    demo.service.answer("/api/v1/slow", slow);

    const RequestWatch watch(demo.service);
    std::stop_source stopSlow;
    // The async policy forces a new thread; a deferred call would not start until get, and the
    // watch would wait in vain.
    auto slowAnswer = std::async(std::launch::async, [&] {
        return demo.client.send(Endpoint<NetworkStatus>("slow", Method::get), stopSlow.get_token());
    });
    ASSERT_TRUE(watch.waitFor(1)); // the slow request is on the wire, its thread driving
    EXPECT_TRUE(demo.client.send(API::networkStatus()));
    // A wait of 0 s just asks for the state: the slow call is still pending after the quick one
    // has returned.
    EXPECT_EQ(slowAnswer.wait_for(std::chrono::seconds{0}), std::future_status::timeout);

    // Ends the slow call so that get returns at once instead of after the full delay.
    stopSlow.request_stop();
    EXPECT_EQ(slowAnswer.get().error(), APIError::cancelled());
}

// Opening a connection per request would give 1000 of them. The bound of 2 leaves room for one
// reconnection.
TEST(APIClientConnections, SequentialSendsReuseOneConnection) {
    DemoClient demo;
    const APIClient client = demo.uncached();
    // Starts both counts from zero, so that just the sends below are measured.
    demo.service.resetCounters();
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(client.send(API::networkStatus())) << i;
    }
    EXPECT_EQ(demo.service.requestCount(), 1000u);
    EXPECT_LE(demo.service.connectionCount(), 2u);
}

// Eight threads send 100 requests each through one client, 800 in all. At most 8 can be under way
// at once, so 8 connections are enough if finished ones are reused.
TEST(APIClientConnections, ThreadsSendingAtOnceShareTheConnections) {
    DemoClient demo;
    const APIClient client = demo.uncached();
    demo.service.resetCounters();
    // Atomic because the threads all add to it; failures are counted there and judged once on the
    // main thread.
    std::atomic<int> failures = 0;
    {
        // The inner block is there for its end: leaving it destroys the vector and joins the
        // threads, so the counts read afterwards are final.
        std::vector<std::jthread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&] {
                for (int i = 0; i < 100; ++i) {
                    failures += client.send(API::networkStatus()) ? 0 : 1;
                }
            });
        }
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(demo.service.requestCount(), 800u);
    EXPECT_LE(demo.service.connectionCount(), 8u);
}

} // namespace
} // namespace tovrin
