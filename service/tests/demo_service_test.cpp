/*
 * Runs a real DemoService, or a bare HttpServer, on the loopback address and checks it from
 * outside over HTTP and UDP. Ordinary requests go through an httplib client; tests that care about
 * exact bytes or about who closes a connection use raw sockets. Fixing the service's moment makes
 * generated answers comparable as whole strings. Where threads are involved, tests wait on a
 * counter fed by the server instead of sleeping. The later tests cover delays, cut bodies,
 * counters and stopping.
 */
#include "http_server.hpp"
#include "raw_http.hpp"
#include "raw_ping.hpp"
#include "tovrin/demo/demo_data.hpp"
#include "tovrin/demo/demo_service.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <future>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tovrin::demo {
namespace {

using namespace std::chrono_literals;
using testing::parseResponse;
using testing::RawConnection;

// 2026-12-31T20:15:30Z
constexpr std::int64_t eveningNow = 1798748130;
// How long a test waits for something that should happen at once: it guards against a hang only,
// so that no load can make it run out.
constexpr auto patience = 1min;
// The network status at eveningNow, stamped with its minute.
constexpr std::string_view eveningStatus =
    R"({"online":423,"maxPlayers":500,"version":"1.21.50","address":"play.tovrin.example",)"
    R"("port":19132,"season":7,"updatedAt":"2026-12-31T20:15:00.000Z"})";

// Each call makes a client with its own connection, which keep-alive then reuses. Tests that count
// connections rely on both.
std::unique_ptr<httplib::Client> clientFor(const DemoService& service) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", service.port());
    client->set_keep_alive(true);
    client->set_read_timeout(60, 0); // a guard against a hang only
    return client;
}

/// The minute of `seconds` since 1970 in UTC, as the service stamps it: "2026-12-31T20:15:00.000Z".
std::string minuteStamp(std::int64_t seconds) {
    // Rounds down to the minute: 1798748130 % 60 is 30, giving 1798748100. The format string below
    // can then spell the seconds and milliseconds as literal zeros.
    const std::time_t minute = seconds - seconds % 60;
    std::tm utc{};
    gmtime_r(&minute, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:00.000Z", &utc);
    return text;
}

std::int64_t clockSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// Counts what a server or an observer is handed, for a test to wait on.
class Arrivals {
public:
    void note() {
        {
            // The count changes under the lock, so a waiter cannot miss it between testing its
            // condition and going to sleep. The notification follows after the unlock, so a woken
            // thread need not queue for a mutex still held here.
            const std::lock_guard lock(mutex_);
            ++count_;
        }
        changed_.notify_all();
    }
    /// True once `count` have arrived; false only when they have not within `patience`.
    bool waitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        // The condition is tested before sleeping, so arrivals from before the call count too.
        // Being "at least", it also holds when more have come than were asked for.
        return changed_.wait_for(lock, patience, [&] { return count_ >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by mutex_. It only grows, so waitFor takes a total since construction, not a number
    // of further arrivals.
    std::size_t count_ = 0;
};

TEST(DemoService, ExposesItsAddresses) {
    DemoService service;
    ASSERT_NE(service.port(), 0);
    const std::string origin = "http://127.0.0.1:" + std::to_string(service.port());
    EXPECT_EQ(service.origin(), origin);
    // TCP and UDP have separate port spaces, which is why one number can serve both.
    EXPECT_EQ(service.baseURL(), origin + "/api/v1/");
    // Pings are answered on the same number as HTTP unless told otherwise.
    EXPECT_EQ(service.pingPort(), service.port());
    EXPECT_EQ(service.pingAddress(), "127.0.0.1:" + std::to_string(service.port()));
    // An explicit 0 lets the system choose the UDP port. The service must report the port it
    // really got, and the exchange below proves that it answers there.
    const DemoService apart({.pingPort = 0});
    EXPECT_NE(apart.pingPort(), 0);
    EXPECT_TRUE(
        testing::RawDatagrams(apart.pingPort()).exchange(testing::pingDatagram(1), patience));
}

/// The fields of a pong's text.
std::vector<std::string> fieldsOf(const std::string& text) {
    // Takes only text that a semicolon ends: "a;b;" gives a and b, while "a;b" gives just a. Empty
    // fields are kept, so positions stay meaningful.
    std::vector<std::string> fields;
    for (std::size_t start = 0, end; (end = text.find(';', start)) != std::string::npos;
         start = end + 1) {
        fields.push_back(text.substr(start, end - start));
    }
    return fields;
}

TEST(DemoService, AnswersGamePingsWithTheStatusOfItsMoment) {
    DemoService service({.fixedNow = eveningNow});
    testing::RawDatagrams datagrams(service.pingPort());
    // What is not a ping goes unanswered, so the first answer is the ping's.
    std::string wrongMagic = testing::pingDatagram(7);
    // Flips one bit inside the magic, which fills bytes 9 to 24 of a ping, after the one-byte id
    // and the eight-byte timestamp. The size stays right, so only the magic can cause the
    // rejection.
    wrongMagic[20] ^= 1;
    datagrams.send(wrongMagic);
    // A whole ping is 33 bytes, so this one is a byte short and the next a byte too long.
    datagrams.send(testing::pingDatagram(8).substr(0, 32));
    datagrams.send(testing::pingDatagram(9) + "x");
    // Eight different bytes in the timestamp, so that a swapped byte order or a cut value shows in
    // the echo. It also differs from the 7, 8 and 9 sent before, which tells whose answer this is.
    const auto answer = datagrams.exchange(testing::pingDatagram(0x0102030405060708), patience);
    ASSERT_TRUE(answer);
    const auto pong = testing::parsePong(*answer);
    ASSERT_TRUE(pong) << "not a pong of the size it gives: " << answer->size() << " bytes";
    EXPECT_EQ(pong->timestamp, 0x0102030405060708u);
    EXPECT_EQ(pong->serverGUID, demoServerGUID);
    EXPECT_TRUE(pong->hasMagic);
    // The port is chosen at run time, so the expected text has to be put together from it.
    const std::string port = std::to_string(service.pingPort());
    EXPECT_EQ(pong->text, "MCPE;\u00a7l\u00a7bTovrin\u00a7r Network;766;1.21.50;423;500;"
                          "8390054864581689345;\u00a77Season 7;Survival;1;" +
                              port + ";" + port + ";");

    // The figures follow the service's clock: eight hours later is the small hours.
    service.advanceClock(8 * 60 * 60);
    const auto later = datagrams.exchange(testing::pingDatagram(2), patience);
    ASSERT_TRUE(later);
    const auto laterPong = testing::parsePong(*later);
    ASSERT_TRUE(laterPong);
    const auto fields = fieldsOf(laterPong->text);
    // Stops the test before fields[4] could be read past the end.
    ASSERT_GE(fields.size(), 6u) << laterPong->text;
    EXPECT_EQ(fields[4], std::to_string(onlinePlayersAt(eveningNow + 8 * 60 * 60)));
    // Without this the test would also pass if both moments happened to share a figure, which
    // would show nothing about the clock.
    EXPECT_NE(fields[4], "423");
}

TEST(DemoService, StatusIsGeneratedForTheFixedMoment) {
    DemoService service({.fixedNow = eveningNow});
    auto client = clientFor(service);
    // The second round goes over the kept-alive connection and must give the same bytes, as the
    // moment is fixed.
    for (int round = 0; round < 2; ++round) {
        const auto result = client->Get("/api/v1/network/status");
        ASSERT_TRUE(result) << httplib::to_string(result.error());
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->get_header_value("Content-Type"), "application/json; charset=utf-8");
        EXPECT_EQ(result->get_header_value("Content-Length"), std::to_string(result->body.size()));
        EXPECT_EQ(result->body, eveningStatus);
    }
}

TEST(DemoService, StatusFollowsTheClockWithoutAFixedMoment) {
    DemoService service;
    // The clock is read on both sides of the request. If it begins at 20:15:59 and ends at
    // 20:16:00, either minute is a right answer.
    const std::int64_t before = clockSeconds();
    const auto result = clientFor(service)->Get("/api/v1/network/status");
    const std::int64_t after = clockSeconds();
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    // Stamped with the clock's minute, which may turn during the request.
    const auto stamped = [&](std::int64_t seconds) {
        // The stamp is the last field, so matching the end of the body with its closing brace is
        // enough, and the player count can stay unknown.
        return result->body.ends_with(R"(,"updatedAt":")" + minuteStamp(seconds) + R"("})");
    };
    EXPECT_TRUE(result->body.starts_with(R"({"online":)")) << result->body;
    EXPECT_TRUE(stamped(before) || stamped(after)) << result->body;
}

TEST(DemoService, CannedAnswersReplaceTheGeneratedOnes) {
    DemoService service({.fixedNow = eveningNow});
    // The method only picks the client call below; answer() is given a path and no method.
    const struct {
        const char* name;
        const char* method;
        const char* path;
        Reply reply;
        const char* extraHeader;
    } cases[] = {
        {"created with Location", "POST", "/api/v1/clubs",
         Reply{
             .status = 201, .headers = {{"Location", "/api/v1/clubs/42"}}, .body = R"({"id":42})"},
         "Location"},
        {"redirect without body", "GET", "/api/v1/old",
         Reply{.status = 302,
               .headers = {{"Location", "https://tovrin.example/new"}},
               .contentType = "text/plain"},
         "Location"},
        {"maintenance over the generated status", "GET", "/api/v1/network/status",
         Reply{.status = 503,
               .headers = {{"Retry-After", "120"}},
               .body = "down for maintenance",
               .contentType = "text/plain"},
         "Retry-After"},
    };
    // All answers are set before the first request, so the test also shows that they stand side by
    // side without replacing each other.
    for (const auto& c : cases) {
        service.answer(c.path, c.reply);
    }
    auto client = clientFor(service);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // httplib does not follow redirects unless told to, so the 302 itself arrives here and not
        // the page it points to.
        const auto result = std::string(c.method) == "POST"
                                ? client->Post(c.path, "{}", "application/json")
                                : client->Get(c.path);
        ASSERT_TRUE(result) << httplib::to_string(result.error());
        EXPECT_EQ(result->status, c.reply.status);
        EXPECT_EQ(result->body, c.reply.body);
        EXPECT_EQ(result->get_header_value("Content-Type"), c.reply.contentType);
        EXPECT_EQ(result->get_header_value("Content-Length"), std::to_string(c.reply.body.size()));
        // Each case has exactly one extra header, so headers[0] is the one that extraHeader names.
        EXPECT_EQ(result->get_header_value(c.extraHeader), c.reply.headers[0].value);
    }

    // The status path falls back to its generated answer, while the path that existed only as a
    // canned answer becomes unknown.
    service.clearAnswers();
    const auto generated = client->Get("/api/v1/network/status");
    ASSERT_TRUE(generated);
    EXPECT_EQ(generated->status, 200);
    EXPECT_EQ(generated->body, eveningStatus);
    const auto cleared = client->Get("/api/v1/old");
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->status, 404);
}

TEST(DemoService, CannedAnswersMatchThePathAsSent) {
    DemoService service;
    service.answer("/api/v1/players/a%20b", Reply{.body = R"({"name":"a b"})"});
    auto client = clientFor(service);
    // Keeps httplib from encoding the target again, so the service sees these exact characters.
    client->set_url_encode(false);
    // The query plays no part in the match, but the path is compared without decoding or tidying:
    // "+" does not stand for %20, "B" is not "b", and a trailing slash makes another path.
    const struct {
        const char* target;
        int status;
    } cases[] = {
        {"/api/v1/players/a%20b", 200},  {"/api/v1/players/a%20b?full=1", 200},
        {"/api/v1/players/a+b", 404},    {"/api/v1/players/a%20B", 404},
        {"/api/v1/players/a%20b/", 404},
    };
    for (const auto& c : cases) {
        const auto result = client->Get(c.target);
        ASSERT_TRUE(result) << c.target;
        EXPECT_EQ(result->status, c.status) << c.target;
    }
}

TEST(DemoService, UnknownCallsGetAProblemDocument) {
    DemoService service;
    // Requests are written by hand so that no client alters them. The DELETE case shows that the
    // detail keeps %20 as sent but leaves out the query.
    const struct {
        const char* request;
        int status;
        const char* body;
        const char* allow;
    } cases[] = {
        {"GET /api/v1/nothing/here HTTP/1.1", 404,
         R"({"type":"about:blank","title":"Not Found","status":404,)"
         R"("detail":"No route for GET /api/v1/nothing/here"})",
         nullptr},
        {"DELETE /api/v1/a%20b?x=1 HTTP/1.1", 404,
         R"({"type":"about:blank","title":"Not Found","status":404,)"
         R"("detail":"No route for DELETE /api/v1/a%20b"})",
         nullptr},
        {"GET / HTTP/1.1", 404,
         R"({"type":"about:blank","title":"Not Found","status":404,"detail":"No route for GET /"})",
         nullptr},
        {"POST /api/v1/network/status HTTP/1.1", 405,
         R"({"type":"about:blank","title":"Method Not Allowed","status":405,)"
         R"("detail":"POST /api/v1/network/status is not allowed; use GET"})",
         "GET"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        RawConnection connection(service.port());
        connection.send(std::string(c.request) +
                        "\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        // Each request asks for "Connection: close", so reading up to the end of the stream yields
        // the complete response.
        const auto bytes = connection.readUntilClosed(patience);
        ASSERT_TRUE(bytes) << "the service kept the connection open";
        const auto response = parseResponse(*bytes);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.header("Content-Type"), "application/problem+json");
        EXPECT_EQ(response.header("Content-Length"), std::to_string(response.body.size()));
        EXPECT_EQ(response.body, c.body);
        // Only the 405 case names an allowed method; for the 404 cases `allow` is null and nothing
        // is compared.
        if (c.allow) {
            EXPECT_EQ(response.header("Allow"), c.allow);
        }
    }
}

TEST(DemoService, RecordsTheLastRequestAsSent) {
    DemoService service;
    // Before the first request there is no record at all, rather than an empty one.
    EXPECT_FALSE(service.lastRequest());
    const std::string body = R"({"role":"officer"})";
    // The first request mixes what a parser might normalise: an escaped path, a query with "+" and
    // a valueless flag, a lower-case header name and a repeated one. They must come back unchanged
    // and in order, with only the padding around a value removed. The second has no query or body,
    // so leftovers from the first would show.
    const struct {
        std::string request;
        RecordedRequest expected;
    } cases[] = {
        {"POST /api/v1/clubs/a%20b/members?role=officer&note=a%20b+c&flag HTTP/1.1\r\n"
         "Host: 127.0.0.1\r\n"
         "X-Zeta: last-alphabetically\r\n"
         "authorization: Bearer t0k3n\r\n"
         "X-Alpha:   padded value  \r\n"
         "X-Alpha: second\r\n"
         "Content-Type: application/json\r\n"
         "Content-Length: " +
             std::to_string(body.size()) +
             "\r\n"
             "Connection: close\r\n\r\n" +
             body,
         RecordedRequest{.method = "POST",
                         .path = "/api/v1/clubs/a%20b/members",
                         .query = "role=officer&note=a%20b+c&flag",
                         .headers = {{"Host", "127.0.0.1"},
                                     {"X-Zeta", "last-alphabetically"},
                                     {"authorization", "Bearer t0k3n"},
                                     {"X-Alpha", "padded value"},
                                     {"X-Alpha", "second"},
                                     {"Content-Type", "application/json"},
                                     {"Content-Length", std::to_string(body.size())},
                                     {"Connection", "close"}},
                         .body = body}},
        {"GET /api/v1/network/status HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n",
         RecordedRequest{.method = "GET",
                         .path = "/api/v1/network/status",
                         .headers = {{"Host", "h"}, {"Connection", "close"}}}},
    };
    for (const auto& c : cases) {
        RawConnection connection(service.port());
        connection.send(c.request);
        // Waiting for the close means the request has been handled, so the record read next
        // belongs to it and not to the previous case.
        ASSERT_TRUE(connection.readUntilClosed(patience));
        const auto recorded = service.lastRequest();
        ASSERT_TRUE(recorded);
        EXPECT_EQ(recorded->method, c.expected.method);
        EXPECT_EQ(recorded->path, c.expected.path);
        EXPECT_EQ(recorded->query, c.expected.query);
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(recorded->headers.size(), c.expected.headers.size());
        for (std::size_t i = 0; i < c.expected.headers.size(); ++i) {
            EXPECT_EQ(recorded->headers[i].name, c.expected.headers[i].name) << i;
            EXPECT_EQ(recorded->headers[i].value, c.expected.headers[i].value) << i;
        }
        EXPECT_EQ(recorded->body, c.expected.body);
    }
}

TEST(RecordedRequest, LooksUpHeadersWithoutRegardToCase) {
    // Holds the same name twice in different case: the lookup returns the first in order. A
    // missing header gives nullopt, which differs from one with an empty value.
    const RecordedRequest request{
        .headers = {{"authorization", "Bearer a"}, {"X-Alpha", "first"}, {"x-alpha", "second"}}};
    EXPECT_EQ(request.header("Authorization"), "Bearer a");
    EXPECT_EQ(request.header("X-ALPHA"), "first");
    EXPECT_EQ(request.header("Accept"), std::nullopt);
}

TEST(DemoService, DelaysTheAnswer) {
    DemoService service;
    service.answer("/api/v1/slow", Reply{.body = "{}", .delay = 300ms});
    auto client = clientFor(service);
    // Started before the request is sent, so the measured time includes the whole delay. Only the
    // lower bound is checked, since a loaded machine may add any amount on top, and a steady clock
    // ignores changes to the system time.
    const auto started = std::chrono::steady_clock::now();
    const auto result = client->Get("/api/v1/slow");
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 200);
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
}

TEST(DemoService, StoppingCutsADelayShortWithoutAnswering) {
    DemoService service;
    service.answer("/api/v1/stuck", Reply{.body = "{}", .delay = 10min});
    auto client = clientFor(service);
    // Shared with the observer: locals are destroyed in reverse order, so this one goes before the
    // service, and the copy in the lambda keeps the counter alive for as long as the lambda
    // exists.
    const auto arrivals = std::make_shared<Arrivals>();
    service.observe([arrivals](const RecordedRequest&) { arrivals->note(); });
    // Get blocks until the service answers or hangs up, so it needs its own thread. The async
    // policy starts it at once; a deferred one would not run before get().
    auto pending = std::async(std::launch::async, [&] { return client->Get("/api/v1/stuck"); });
    // The request is counted and recorded while its answer is still being held back.
    ASSERT_TRUE(arrivals->waitFor(1));
    EXPECT_EQ(service.requestCount(), 1u);
    // A zero wait only asks for the state: the client must still be waiting for its answer.
    EXPECT_EQ(pending.wait_for(0s), std::future_status::timeout);
    ASSERT_TRUE(service.lastRequest());
    EXPECT_EQ(service.lastRequest()->path, "/api/v1/stuck");
    const auto stopping = std::chrono::steady_clock::now();
    service.stop();
    // Bounded by the test runner's timeout otherwise; a stuck delay would never return.
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, 1min);
    // Joins the client's call. The message reads the status only when the check fails, which is
    // when a result exists.
    const auto result = pending.get();
    EXPECT_FALSE(result) << "got an answer with status " << result->status;
}

TEST(DemoService, CloseAfterBytesCutsTheBodyShort) {
    DemoService service;
    const std::string body = R"({"skin":"0123456789abcdefghijklmnopqrstuvwxyz"})";
    const struct {
        std::size_t closeAfter;
        std::size_t expectedBytes;
    } cases[] = {{0, 0}, {7, 7}, {body.size(), body.size()}, {body.size() + 100, body.size()}};
    for (const auto& c : cases) {
        SCOPED_TRACE("closeAfterBytes " + std::to_string(c.closeAfter));
        service.answer("/api/v1/cut", Reply{.body = body, .closeAfterBytes = c.closeAfter});
        RawConnection connection(service.port());
        // Asks for keep-alive: the service itself must close the connection.
        connection.send("GET /api/v1/cut HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        const auto bytes = connection.readUntilClosed(patience);
        ASSERT_TRUE(bytes) << "the service kept the connection open";
        const auto response = parseResponse(*bytes);
        EXPECT_EQ(response.status, 200);
        // The header announces the full length even when fewer bytes follow; this mismatch is how
        // a client can tell that the body was cut.
        EXPECT_EQ(response.header("Content-Length"), std::to_string(body.size()));
        EXPECT_EQ(response.body, body.substr(0, c.expectedBytes));
    }

    // The same cut seen by a real client: seven bytes against a larger Content-Length must count
    // as a failed request, not as a short success.
    service.answer("/api/v1/cut", Reply{.body = body, .closeAfterBytes = 7});
    const auto result = clientFor(service)->Get("/api/v1/cut");
    EXPECT_FALSE(result) << "a client accepted a body cut short";
}

TEST(DemoService, CountsRequestsAndConnections) {
    DemoService service;
    auto first = clientFor(service);
    // More requests than httplib's default limit of five per connection.
    for (int i = 0; i < 8; ++i) {
        const auto result = first->Get("/api/v1/network/status");
        ASSERT_TRUE(result) << httplib::to_string(result.error());
    }
    EXPECT_EQ(service.requestCount(), 8u);
    // Eight requests over one connection: the service must not close it in between.
    EXPECT_EQ(service.connectionCount(), 1u);

    auto second = clientFor(service);
    // Checks only that an answer came; its status does not matter here. An unknown path still
    // counts as a request, and the new client adds a second connection.
    ASSERT_TRUE(second->Get("/api/v1/unknown"));
    EXPECT_EQ(service.requestCount(), 9u);
    EXPECT_EQ(service.connectionCount(), 2u);

    service.resetCounters();
    EXPECT_EQ(service.requestCount(), 0u);
    EXPECT_EQ(service.connectionCount(), 0u);
    // Still the connection opened before the reset.
    ASSERT_TRUE(first->Get("/api/v1/network/status"));
    EXPECT_EQ(service.requestCount(), 1u);
    // Connections are counted when they open, so one that outlives the reset adds a request but no
    // connection.
    EXPECT_EQ(service.connectionCount(), 0u);

    // Without keep-alive each Get opens a connection of its own, taking the count from 0 to 2.
    httplib::Client closing("127.0.0.1", service.port());
    closing.set_keep_alive(false);
    ASSERT_TRUE(closing.Get("/api/v1/network/status"));
    ASSERT_TRUE(closing.Get("/api/v1/network/status"));
    EXPECT_EQ(service.connectionCount(), 2u);
}

TEST(DemoService, ControlsAreSafeWhileRequestsAreInFlight) {
    DemoService service({.fixedNow = eveningNow});
    constexpr int clients = 4;
    constexpr int requestsEach = 50;
    // The client threads add up failures here, and the main thread checks the sum once they have
    // all been joined.
    std::atomic<int> failures{0};
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&] {
            // One client per thread, so there must be exactly four connections at the end.
            auto client = clientFor(service);
            for (int r = 0; r < requestsEach; ++r) {
                const auto result = client->Get("/api/v1/network/status");
                if (!result || result->status != 200) {
                    ++failures;
                }
            }
        });
    }
    // Calls the controls without pause while requests run. The canned path is one that no client
    // asks for, so setting and clearing it must not change what the clients get.
    std::thread controller([&] {
        while (!done) {
            service.answer("/api/v1/elsewhere", Reply{.status = 204});
            service.clearAnswers();
            (void)service.lastRequest();
            (void)service.requestCount();
        }
    });
    for (auto& thread : threads) {
        thread.join();
    }
    // Set only after the clients have been joined, so the controls keep running until the last
    // request is over. Joining the controller also ends its use of the locals it captured by
    // reference.
    done = true;
    controller.join();
    EXPECT_EQ(failures, 0);
    // 4 clients with 50 requests each make 200. Calls to the controls must not add to the count.
    EXPECT_EQ(service.requestCount(), std::size_t{clients * requestsEach});
    EXPECT_EQ(service.connectionCount(), std::size_t{clients});
}

TEST(DemoService, StopRefusesFurtherRequests) {
    DemoService service;
    auto client = clientFor(service);
    // Leaves a kept-alive connection open, so that stopping has something to cut.
    ASSERT_TRUE(client->Get("/api/v1/network/status"));
    service.stop();
    // Stopping twice must be harmless; the destructor will also run on a service that is already
    // stopped.
    service.stop();

    EXPECT_FALSE(testing::acceptsConnections(service.port()));
    // The kept-alive connection is gone too, and reconnecting is refused.
    const auto reused = client->Get("/api/v1/network/status");
    EXPECT_FALSE(reused);
    const auto fresh = clientFor(service)->Get("/api/v1/network/status");
    EXPECT_FALSE(fresh);
    // The failed attempts do not count, and the counter can still be read after the stop.
    EXPECT_EQ(service.requestCount(), 1u);
    // Its ping port refuses too (the kernel reports the refusal).
    EXPECT_FALSE(
        testing::RawDatagrams(service.pingPort()).exchange(testing::pingDatagram(1), patience));
}

TEST(DemoService, StopsPromptlyWithIdleConnectionsOpen) {
    // Connections that would wait three minutes for their client: stopping must not wait with them
    // (and when it does, the guard below fails the test once they give up).
    const auto answered = std::make_shared<Arrivals>();
    // Held by pointer so that reset() below runs the destructor at a chosen point, where it can be
    // timed.
    auto server = std::make_unique<HttpServer>(
        "127.0.0.1", 0,
        [answered](RecordedRequest) {
            answered->note();
            return Reply{};
        },
        HttpServer::Patience{.transfer = 3min, .keepAlive = 3min});
    // Each connection is served once, so that its thread is surely running; then two wait for a
    // next request and one for the rest of a request it has begun.
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 3; ++i) {
        idle.push_back(std::make_unique<RawConnection>(server->port()));
        idle.back()->send("GET /api/v1/network/status HTTP/1.1\r\nHost: h\r\n\r\n");
    }
    ASSERT_TRUE(answered->waitFor(3));
    // Leaves out the blank line that ends the headers, so the server keeps waiting for the rest of
    // this request.
    idle.front()->send("GET /api/v1/network/status HTTP/1.1\r\nHost: h\r\n");
    const auto stopping = std::chrono::steady_clock::now();
    // Destroying the server has to wake the threads serving these connections, although their own
    // limits lie three minutes away.
    server.reset();
    // A third of the connections' patience, far beyond anything load does.
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, patience);
    // Reading to the end succeeds only once the server's side has closed, so this shows that no
    // connection was left behind.
    for (auto& connection : idle) {
        EXPECT_TRUE(connection->readUntilClosed(patience)) << "a connection outlived the server";
    }
}

TEST(DemoService, ReportsAnAddressItCannotListenOn) {
    // The port of another service: httplib's own socket options would let a second one share it.
    DemoService holder;
    // The expected endings are Linux's texts for the two bind errors. The last case takes only the
    // UDP port of the holder, so its message must say that the ping socket failed.
    const struct {
        DemoService::Options options;
        std::string expected;
    } cases[] = {
        {{.port = holder.port()},
         "127.0.0.1:" + std::to_string(holder.port()) + ": Address already in use"},
        // A documentation address that no machine here has.
        {{.host = "192.0.2.1", .port = 8080}, "192.0.2.1:8080: Cannot assign requested address"},
        {{.pingPort = holder.pingPort()},
         "game pings on 127.0.0.1:" + std::to_string(holder.pingPort()) +
             " (UDP): Address already in use"},
    };
    for (const auto& c : cases) {
        try {
            // The constructor must throw. Getting past it records a failure, and an exception of
            // another type escapes the handler and fails the test as well.
            DemoService service(c.options);
            ADD_FAILURE() << "listening on " << c.expected << " succeeded";
        } catch (const std::runtime_error& error) {
            // Looks for the text anywhere in the message, so the service may put words around it.
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos)
                << error.what();
        }
    }
}

} // namespace
} // namespace tovrin::demo
