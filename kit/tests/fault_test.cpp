// The request pipeline against peers that misbehave, the response cache under concurrent and killed
// writers, and one client under load. Every fault ends in the one APIError the pipeline gives for
// it, and nothing reaches the cache that should not.
#include "fs/files.hpp"
#include "support/compression.hpp"
#include "support/demo_client.hpp"
#include "support/raw_peer.hpp"
#include "support/temporary_folder.hpp"
#include "tovrin/api.hpp"

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tovrin {
namespace {

using testing::DemoClient;
using testing::RawPeer;
using testing::TemporaryFolder;

// The demo service looks its answers up by this path, while cache files are found by the full URL.
constexpr std::string_view statusPath = "/api/v1/network/status";

// The version goes in as raw bytes without JSON escaping. That lets a test plant invalid UTF-8 in
// the answer, but a quote or a backslash in it would break the JSON.
std::string statusJSON(std::string_view version) {
    return R"({"online":12,"maxPlayers":500,"version":")" + std::string(version) +
           R"(","address":"play.tovrin.example","port":19132,"season":7,)"
           R"("updatedAt":"2026-12-31T05:40:00Z"})";
}

demo::Reply reply(std::string body) {
    demo::Reply answer;
    answer.body = std::move(body);
    return answer;
}

// Sets the limit on silence between bytes. The limit on the whole request is the separate deadline
// option, which stays at its default here.
HttpSession::Options idleTimeout(std::chrono::milliseconds timeout) {
    HttpSession::Options options;
    options.timeout = timeout;
    return options;
}

/// A client of a raw peer with a cache in a temporary folder and, when given, a short idle timeout.
struct PeerClient {
    // Each client gets a session and credentials of its own, so no connection or token carries
    // over from one case to the next.
    explicit PeerClient(std::string baseURL, HttpSession::Options options = {})
        : client(std::move(baseURL), std::make_shared<HttpSession>(std::move(options)),
                 std::make_shared<Credentials>(), cache) {}

    // Looks for the file itself instead of asking the cache to read it, so even an unreadable
    // leftover counts as cached.
    bool cached() const {
        return std::filesystem::exists(cache.file(client.baseURL() + "network/status"));
    }

    // The order of these members matters: the cache takes its path from the folder and the client
    // takes the cache, and members are initialised in the order they are declared. Destruction
    // runs the other way, so the folder goes last.
    TemporaryFolder folder;
    ResponseCache cache{folder.path() / "sorvid"};
    APIClient client;
};

// An empty text does not pass, since a transport failure has to tell the user something.
bool isTransport(const std::expected<NetworkStatus, APIError>& answer) {
    return !answer && answer.error().is<APIError::Transport>() &&
           !answer.error().as<APIError::Transport>()->text.empty();
}

TEST(Faults, PeersThatFailTheTransferEndInTransportAndLeaveTheCacheEmpty) {
    // The scripts below hold this text by reference and run on the peer's side, so it has to
    // outlive every peer made in the loop.
    const std::string body = statusJSON("1.21.50");
    struct Case {
        std::string name;
        RawPeer::Script script;
    };
    const std::vector<Case> cases{
        {"reset before the headers",
         [](int connection, std::stop_token) { RawPeer::resetOnClose(connection); }},
        {"closed before the headers", [](int, std::stop_token) {}},
        {"closed in the middle of the body",
         [&](int connection, std::stop_token) {
             // The JSON is longer than 20 bytes, so the cut falls inside the body: the headers
             // arrive whole and the client is left waiting for the last 20 bytes.
             const auto answer = testing::RawPeer::jsonAnswer(body);
             RawPeer::sendAll(connection, std::string_view(answer).substr(0, answer.size() - 20));
         }},
        {"reset in the middle of the body",
         [&](int connection, std::stop_token) {
             const auto answer = testing::RawPeer::jsonAnswer(body);
             RawPeer::sendAll(connection, std::string_view(answer).substr(0, answer.size() - 20));
             RawPeer::resetOnClose(connection);
         }},
        {"silent after the headers",
         [&](int connection, std::stop_token stop) {
             const auto answer = testing::RawPeer::jsonAnswer(body);
             RawPeer::sendAll(connection, std::string_view(answer).substr(0, answer.size() - 20));
             // The connection stays open without a byte moving, so nothing but the client's idle
             // timeout can end the request.
             RawPeer::stall(stop);
         }},
        {"silent before the headers", [](int, std::stop_token stop) { RawPeer::stall(stop); }},
    };
    for (const auto& [name, script] : cases) {
        RawPeer peer(script);
        // The two silent cases last this long; the others end as soon as the connection closes.
        PeerClient peerClient(peer.baseURL(), idleTimeout(std::chrono::milliseconds{300}));
        const auto answer = peerClient.client.send(API::networkStatus());
        EXPECT_TRUE(isTransport(answer)) << name;
        EXPECT_FALSE(peerClient.cached()) << name;
    }
}

TEST(Faults, ARefusedConnectionIsATransportFailureServedFromTheCacheWhenItCan) {
    DemoClient demo;
    const std::string base = demo.service.baseURL();
    // This send fills the cache, so it has to come before the service stops.
    ASSERT_TRUE(demo.client.send(API::networkStatus()));
    const auto cachedBody = fs::readWholeFile(demo.cache.file(base + "network/status"));
    demo.service.stop(); // its port now refuses

    // The client without a cache shows the failure itself; the next send meets the same failure
    // but hides it behind the cached body.
    EXPECT_TRUE(isTransport(demo.uncached().send(API::networkStatus())));
    const auto fallback = demo.client.send(API::networkStatus());
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fs::readWholeFile(demo.cache.file(base + "network/status")), cachedBody);
}

TEST(Faults, ASlowTrickleDoesNotTimeOutWhileBytesFlow) {
    // One header line alone takes twice the idle timeout to arrive, and so does the whole answer,
    // while a byte comes every 5 ms: a timer that counts only whole lines or body bytes expires.
    const std::string body = statusJSON("1.21.50");
    // The padding alone is 400 bytes at 5 ms each, which makes 2 s against an idle timeout of 1 s.
    const std::string answer =
        "HTTP/1.1 200 OK\r\nX-Padding: " + std::string(400, 'p') +
        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\n\r\n" + body;
    RawPeer peer([&](int connection, std::stop_token stop) {
        for (std::size_t at = 0; at < answer.size() && !stop.stop_requested(); ++at) {
            // A failed send means the client has hung up, so the script stops instead of sleeping
            // through the rest of the answer.
            if (!RawPeer::sendAll(connection, std::string_view(answer).substr(at, 1))) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds{5});
        }
    });
    PeerClient peerClient(peer.baseURL(), idleTimeout(std::chrono::seconds{1}));
    const auto status = peerClient.client.send(API::networkStatus());
    ASSERT_TRUE(status) << status.error().message();
    EXPECT_EQ(status->version, "1.21.50");
    EXPECT_TRUE(peerClient.cached());
}

TEST(Faults, AnswersOfEveryFramingDecode) {
    const std::string body = statusJSON("1.21.50");
    // The first answer has no length, so the close of the connection marks its end. The second
    // splits the JSON into a chunk of 5 bytes and a chunk with the rest, and the chunk of size 0
    // ends it.
    const std::vector<std::pair<std::string, std::string>> answers{
        {"HTTP/1.0 without a length, ended by the close",
         "HTTP/1.0 200 OK\r\nContent-Type: application/json\r\n\r\n" + body},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n" +
                        body.substr(0, 5) + "\r\n" +
                        [&] {
                            std::ostringstream rest;
                            // Chunk sizes are written in hex. The subtraction binds tighter than
                            // the shift operator, so the stream receives the finished number.
                            rest << std::hex << body.size() - 5;
                            return rest.str();
                        }() +
                        "\r\n" + body.substr(5) + "\r\n0\r\n\r\n"},
    };
    for (const auto& [name, bytes] : answers) {
        RawPeer peer(bytes);
        PeerClient peerClient(peer.baseURL());
        const auto status = peerClient.client.send(API::networkStatus());
        ASSERT_TRUE(status) << name << ": " << status.error().message();
        EXPECT_EQ(status->version, "1.21.50") << name;
        // The cached file must equal the bare JSON: a chunk size or line break left in it would
        // show here.
        EXPECT_EQ(fs::readWholeFile(peerClient.cache.file(peer.baseURL() + "network/status")), body)
            << name;
    }
}

TEST(Faults, CompressedAnswersAreAskedForAndReadInEveryEncoding) {
    DemoClient demo;
    const std::string body = statusJSON(std::string(4000, 'v')); // large enough to be compressed
    auto compressible = reply(body);
    compressible.contentType = "application/json";
    demo.service.answer(std::string(statusPath), compressible);
    const auto status = demo.client.send(API::networkStatus());
    ASSERT_TRUE(status) << status.error().message();
    EXPECT_EQ(status->version, std::string(4000, 'v'));
    // The cache keeps the body as the service meant it, not its compressed form.
    EXPECT_EQ(fs::readWholeFile(demo.cache.file(demo.service.baseURL() + "network/status")), body);
    // Without the header this gives an empty text, so the searches below fail with a message
    // instead of reading an empty optional.
    const auto encodings = demo.service.lastRequest()->header("Accept-Encoding").value_or("");
    for (const std::string_view encoding : {"gzip", "br"}) {
        EXPECT_NE(encodings.find(encoding), std::string::npos) << encodings;
    }
}

TEST(Faults, ALargeAnswerArrivesWhole) {
    DemoClient demo;
    // The 10 MiB stay under the default body limit of 16 MiB, so this answer is large but allowed.
    const std::string version(10 * 1024 * 1024, 'x');
    demo.service.answer(std::string(statusPath), reply(statusJSON(version)));
    const auto status = demo.client.send(API::networkStatus());
    ASSERT_TRUE(status) << status.error().message();
    ASSERT_TRUE(status->version);
    EXPECT_EQ(status->version->size(), version.size());
    EXPECT_EQ(status->version, version);
}

TEST(Faults, ABodyThatIsNotUTF8IsADecodingFailureAndNotCached) {
    DemoClient demo;
    const std::string base = demo.service.baseURL();
    // C3 opens a sequence of two bytes, but 28 is a plain bracket and cannot continue it; FF is
    // not valid anywhere in UTF-8.
    demo.service.answer(std::string(statusPath), reply(statusJSON("\xC3\x28\xFF")));
    const auto status = demo.client.send(API::networkStatus());
    ASSERT_FALSE(status);
    EXPECT_TRUE(status.error().is<APIError::Decoding>()) << status.error().message();
    EXPECT_FALSE(std::filesystem::exists(demo.cache.file(base + "network/status")));
}

/// A peer script that sends `bytes` and closes.
RawPeer::Script sending(std::string bytes) {
    // The bytes move into the script, which therefore does not depend on the caller's string and
    // can be copied into a list of cases.
    return [bytes = std::move(bytes)](int connection, std::stop_token) {
        RawPeer::sendAll(connection, bytes);
    };
}

/// A status answer whose body is `decoded` sent in `coding`.
std::string compressedAnswer(testing::Coding coding, std::string_view decoded) {
    const std::string body = testing::compress(coding, decoded);
    // Content-Length counts the compressed bytes, as HTTP requires; the decoded size appears
    // nowhere in the headers, so a client learns it only by decoding.
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: " +
           std::string(testing::codingName(coding)) +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

/// Headers without a length, then body bytes for as long as the client reads them.
void sendEndlessBody(int connection, std::stop_token stop) {
    if (!RawPeer::sendAll(connection, "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                      "Connection: close\r\n\r\n")) {
        return;
    }
    const std::string chunk(64 * 1024, ' ');
    // The loop has no end of its own: it runs until the client hangs up, which makes sendAll fail,
    // or until the peer is stopped.
    while (!stop.stop_requested() && RawPeer::sendAll(connection, chunk)) {
    }
}

/// A header line that goes on for half a minute, a byte every 50 ms: never idle, never done; then
/// the peer gives up, so that a client without a deadline fails the test instead of hanging it.
void trickleForHalfAMinute(int connection, std::stop_token stop) {
    if (!RawPeer::sendAll(connection, "HTTP/1.1 200 OK\r\nX-Slow: ")) {
        return;
    }
    // 600 bytes at 50 ms each make the 30 s. The stop request is checked before each byte, so a
    // finished test waits about one pause at most.
    for (int sent = 0; sent < 600 && !stop.stop_requested() && RawPeer::sendAll(connection, "s");
         ++sent) {
        std::this_thread::sleep_for(std::chrono::milliseconds{50});
    }
}

HttpSession::Options bodyLimit(std::size_t bytes) {
    HttpSession::Options options;
    options.maxBodyBytes = bytes;
    return options;
}

// Each case runs twice with a fresh peer and client: first with an empty cache, where the error
// has to surface, then with a seeded one, where the cached body has to hide it.
TEST(FaultsBounds, AnswersPastALimitOrTheDeadlineFailAsTransportAndFallBackToTheCache) {
    struct Case {
        std::string name;
        HttpSession::Options options;
        RawPeer::Script script;
        std::string message;
    };
    constexpr std::size_t mebibyte = 1024 * 1024;
    const std::string tooLargeFor1MiB = "The answer is larger than 1 MiB, the limit of an answer's "
                                        "size";
    // Small on the wire, 32 times the limit once decoded.
    const std::string bomb(32 * mebibyte, ' ');
    std::vector<Case> cases;
    for (const auto coding : {testing::Coding::gzip, testing::Coding::deflate,
                              testing::Coding::brotli, testing::Coding::zstd}) {
        const std::string answer = compressedAnswer(coding, bomb);
        // The compressed answer stays under 64 KiB, far below the limit of 1 MiB. Only a count of
        // decoded bytes can therefore refuse it, and this check keeps the case from passing for
        // the wrong reason.
        ASSERT_LT(answer.size(), 64 * 1024u) << testing::codingName(coding);
        cases.push_back({std::string(testing::codingName(coding)) + " bomb", bodyLimit(mebibyte),
                         sending(answer), tooLargeFor1MiB});
    }
    // With default options the limit is 16 MiB, and 64 MiB decoded is four times that.
    cases.push_back(
        {"gzip bomb past the default limit",
         {},
         sending(compressedAnswer(testing::Coding::gzip, std::string(64 * mebibyte, ' '))),
         "The answer is larger than 16 MiB, the limit of an answer's size"});
    cases.push_back({"endless body", bodyLimit(mebibyte), sendEndlessBody, tooLargeFor1MiB});
    // The line has 1,000,000 bytes against a limit of 102,400. The body "{}" is tiny, so the body
    // limit plays no part.
    cases.push_back({"a 1 MB header line",
                     {},
                     sending("HTTP/1.1 200 OK\r\nX-Huge: " + std::string(1'000'000, 'h') +
                             "\r\nContent-Length: 2\r\n\r\n{}"),
                     "An answer's header line is longer than 100 KiB, the limit of one line"});
    // Twenty lines of 20,000 bytes make 400,000, past the total of 262,144, while each line stays
    // below the 102,400 allowed for one. So the limit on the sum is what stops this answer.
    std::string manyLines = "HTTP/1.1 200 OK\r\n";
    for (int line = 0; line < 20; ++line) {
        manyLines += "X-Line-" + std::to_string(line) + ": " + std::string(20'000, 'h') + "\r\n";
    }
    cases.push_back({"headers of 400 kB in lines of 20 kB",
                     {},
                     sending(manyLines + "Content-Length: 2\r\n\r\n{}"),
                     "The answer's headers are larger than 256 KiB, the limit of their size"});

    HttpSession::Options shortDeadline; // the idle timeout stays a minute, far beyond it
    // A byte every 50 ms keeps resetting any idle timer, so about 20 bytes arrive before the
    // deadline ends the request.
    shortDeadline.deadline = std::chrono::seconds{1};
    cases.push_back({"a byte every 50 ms past the deadline", shortDeadline, trickleForHalfAMinute,
                     "The request timed out (it was not done within its deadline of 1 s)"});

    for (const auto& [name, options, script, message] : cases) {
        SCOPED_TRACE(name);
        {
            RawPeer peer(script);
            // Declared after the peer, so it is destroyed first and its connections close while
            // the peer still exists.
            PeerClient peerClient(peer.baseURL(), options);
            const auto status = peerClient.client.send(API::networkStatus());
            ASSERT_FALSE(status);
            // The whole message is compared, which tells the limits apart: another limit tripping
            // first would also be a transport failure.
            EXPECT_EQ(status.error(), APIError::transport(message)) << status.error().message();
            EXPECT_FALSE(peerClient.cached());
        }
        {
            // As every transport failure, it falls back to the cached body and leaves it as it was.
            RawPeer peer(script);
            PeerClient peerClient(peer.baseURL(), options);
            // The file name comes from the full URL, so it has to be built from this second peer's
            // base URL and not from the first one's.
            const auto file = peerClient.cache.file(peer.baseURL() + "network/status");
            // Seeded straight into the file, since this peer never gives an answer that the client
            // could store.
            ASSERT_TRUE(fs::replaceFile(file, statusJSON("cached")));
            const auto status = peerClient.client.send(API::networkStatus());
            ASSERT_TRUE(status) << status.error().message();
            EXPECT_EQ(status->version, "cached");
            EXPECT_EQ(fs::readWholeFile(file), statusJSON("cached"));
        }
    }
}

TEST(FaultsBounds, PlainDownloadsSuchAsImagesStopAtTheBodyLimitToo) {
    // The session is used without an APIClient, so the limit has to be enforced in the session
    // itself. The failure is an HttpFailure here, not an APIError.
    RawPeer peer(sendEndlessBody);
    const HttpSession session(bodyLimit(256 * 1024));
    HttpRequest request; // as the image loader and the player's head ask: no header of ours
    request.url = peer.baseURL() + "players/Steve/skin/head";
    request.method = "GET";
    const auto answer = session.perform(request);
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().reason, HttpFailure::Reason::transport);
    EXPECT_EQ(answer.error().description,
              "The answer is larger than 256 KiB, the limit of an answer's size");
}

TEST(FaultsBounds, AnAnswerExactlyAtTheLimitArrivesWhole) {
    const std::string body = statusJSON("1.21.50");
    for (const auto coding : {testing::Coding::gzip, testing::Coding::brotli}) {
        RawPeer peer(compressedAnswer(coding, body));
        // The limit equals the decoded size exactly. One byte less would refuse the answer, so
        // this pins the limit as inclusive and as counted after decoding.
        PeerClient peerClient(peer.baseURL(), bodyLimit(body.size()));
        const auto status = peerClient.client.send(API::networkStatus());
        ASSERT_TRUE(status) << testing::codingName(coding) << ": " << status.error().message();
        EXPECT_EQ(status->version, "1.21.50");
    }
}

TEST(FaultsCancel, ACancelInTheMiddleOfABodyEndsInCancelledAndLeavesTheCache) {
    const std::string answer = testing::RawPeer::jsonAnswer(statusJSON("1.21.50"));
    // A promise can be set once, so the script below suits a single connection; a second one would
    // throw at set_value.
    std::promise<void> halfSent;
    RawPeer peer([&](int connection, std::stop_token stop) {
        RawPeer::sendAll(connection, std::string_view(answer).substr(0, answer.size() / 2));
        halfSent.set_value();
        // The second half never comes, so the request cannot finish by itself and the cancel is
        // what ends it.
        RawPeer::stall(stop);
    });
    PeerClient peerClient(peer.baseURL());
    const auto file = peerClient.cache.file(peer.baseURL() + "network/status");
    ASSERT_TRUE(fs::replaceFile(file, statusJSON("cached")));

    std::stop_source stop;
    // Whether or not libcurl has read the half yet, the cancel must win over the answer.
    std::jthread canceller([&, sent = halfSent.get_future()]() mutable {
        sent.wait();
        stop.request_stop();
    });
    // A cached body is at hand, yet the cancel must not fall back to it as a transport failure
    // would.
    const auto status = peerClient.client.send(API::networkStatus(), stop.get_token());
    ASSERT_FALSE(status);
    EXPECT_EQ(status.error(), APIError::cancelled());
    EXPECT_EQ(fs::readWholeFile(file), statusJSON("cached"));
}

TEST(FaultsCancel, AHundredCancelsAtOnceEachEndInCancelled) {
    DemoClient demo;
    auto silent = reply(statusJSON("1.21.50"));
    // Far longer than the test needs, so no request can end with an answer before the cancel.
    silent.delay = std::chrono::seconds{30};
    demo.service.answer(std::string(statusPath), silent);
    // A session of its own, whose connection limit the test reads.
    HttpSession::Options options;
    options.maxConnectionsPerHost = 3;
    const APIClient client{
        demo.service.baseURL(), std::make_shared<HttpSession>(options), demo.credentials, {}};
    // Requests that reached the service, and requests that ended (none should before the cancel).
    struct Progress {
        std::mutex mutex;
        std::condition_variable changed;
        long arrived = 0;
        long ended = 0;
        // Takes a pointer to the counter to raise, so both counters share one lock and one signal.
        // The lock is released before the notify, so a woken waiter does not block on it at once.
        void count(long Progress::*counter) {
            {
                const std::lock_guard lock(mutex);
                ++(this->*counter);
            }
            changed.notify_all();
        }
    };
    // Shared with the observer, because the service was created earlier, is destroyed later, and
    // may still call it when this function's own variables are gone.
    const auto progress = std::make_shared<Progress>();
    demo.service.observe(
        [progress](const demo::RecordedRequest&) { progress->count(&Progress::arrived); });

    constexpr int requests = 100;
    std::stop_source stop;
    std::vector<std::future<std::expected<NetworkStatus, APIError>>> answers;
    for (int i = 0; i < requests; ++i) {
        // The async policy is needed: a deferred task would not start until get(), so no request
        // would arrive and the wait below would not end.
        answers.push_back(std::async(std::launch::async, [&] {
            auto status = client.send(API::networkStatus(), stop.get_token());
            progress->count(&Progress::ended);
            return status;
        }));
    }
    {
        // Every connection the session may open is waiting on the service; the rest are queued.
        std::unique_lock lock(progress->mutex);
        // With the limit at 3, the wait is over once three requests have arrived. The second
        // condition ends it too when a request returns early, so that mistake fails the check
        // below instead of hanging the test.
        progress->changed.wait(lock, [&] {
            return progress->arrived >= options.maxConnectionsPerHost || progress->ended > 0;
        });
        EXPECT_EQ(progress->ended, 0) << "a request ended before the cancel";
    }
    // All the tokens share this one source, so a single call reaches the requests on the wire and
    // those still queued.
    stop.request_stop();
    for (auto& answer : answers) {
        const auto status = answer.get();
        ASSERT_FALSE(status);
        EXPECT_EQ(status.error(), APIError::cancelled());
    }
    // The session is still good after the storm.
    demo.service.clearAnswers();
    EXPECT_TRUE(client.send(API::networkStatus()));
}

/// Bodies of different sizes whose every byte tells which body it belongs to.
std::vector<std::string> distinctBodies() {
    std::vector<std::string> bodies;
    for (int index = 0; index < 6; ++index) {
        // The sizes run from 1,000 to 251,000 bytes and the letters from a to f, so a cut body or
        // a mix of two equals none of them.
        bodies.emplace_back(static_cast<std::size_t>(1000 + index * 50'000),
                            static_cast<char>('a' + index));
    }
    return bodies;
}

TEST(CacheStress, ConcurrentWritersAndReadersOfOneURLSeeOnlyWholeBodies) {
    TemporaryFolder folder;
    const ResponseCache cache{folder.path() / "sorvid"};
    const auto file = cache.file("http://127.0.0.1/api/v1/network/status");
    const auto bodies = distinctBodies();
    const std::set<std::string> whole(bodies.begin(), bodies.end());
    // The file has to exist before the first reader starts, or an early read would count as
    // unreadable.
    ASSERT_TRUE(fs::replaceFile(file, bodies[0]));

    std::atomic<int> torn = 0;
    std::atomic<int> unreadable = 0;
    {
        // The threads are joined at the end of this block, so the counters below are final when
        // they are checked.
        std::vector<std::jthread> threads;
        for (std::size_t writer = 0; writer < 3; ++writer) {
            threads.emplace_back([&, writer] {
                for (std::size_t round = 0; round < 150; ++round) {
                    // Writers start at different bodies: in round 0 they write bodies 0, 1 and 2,
                    // so they compete with different content for the same name.
                    fs::replaceFile(file, bodies[(writer + round) % bodies.size()]);
                }
            });
        }
        for (int reader = 0; reader < 3; ++reader) {
            threads.emplace_back([&] {
                for (int round = 0; round < 300; ++round) {
                    const auto body = fs::readWholeFile(file);
                    unreadable += body ? 0 : 1;
                    torn += body && !whole.contains(*body) ? 1 : 0;
                }
            });
        }
    }
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(unreadable, 0);
}

TEST(CacheStress, AWriterKilledMidWriteLeavesTheOldOrTheNewBody) {
    TemporaryFolder folder;
    const ResponseCache cache{folder.path() / "sorvid"};
    const auto file = cache.file("http://127.0.0.1/api/v1/network/status");
    // The sizes differ by a megabyte, so a new body written over the old one in place would leave
    // a tail of the old and match neither.
    std::vector<std::string> bodies{std::string(3'000'000, 'o'), std::string(2'000'000, 'n')};
    ASSERT_TRUE(fs::replaceFile(file, bodies[0]));

    for (int kill = 0; kill < 10; ++kill) {
        // The writer reports each body written, so every kill lands while it is writing, after a
        // different number of bodies.
        int written[2];
        ASSERT_EQ(::pipe(written), 0);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(written[0]);
            // The loop has no exit, so the child never returns into the test framework; the signal
            // from the parent is its only end.
            for (std::size_t round = 0;; ++round) {
                fs::replaceFile(file, bodies[round % 2]);
                // One byte per finished body. The next write starts at once, and that is the write
                // the kill is meant to hit.
                [[maybe_unused]] const auto reported = ::write(written[1], "w", 1);
            }
        }
        ::close(written[1]);
        char report[16];
        // Waits for one report more than the round's number: one body in round 0, ten in round 9.
        for (int reported = 0; reported <= kill;) {
            // The parent has closed its own copy of the writing end, so if the child dies early
            // this returns 0 and the test fails instead of waiting.
            const auto count = ::read(written[0], report, 1);
            ASSERT_EQ(count, 1) << "the writer ended";
            reported += static_cast<int>(count);
        }
        ASSERT_EQ(::kill(writer, SIGKILL), 0);
        int status = 0;
        // Reaped before the file is read, so the writer is certainly gone and cannot change the
        // file during the check.
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ::close(written[0]);
        // The child must have died from the signal; an exit of its own would mean that no write
        // was interrupted.
        ASSERT_TRUE(WIFSIGNALED(status));
        const auto body = fs::readWholeFile(file);
        ASSERT_TRUE(body) << kill;
        EXPECT_TRUE(*body == bodies[0] || *body == bodies[1])
            << "after kill " << kill << ", " << body->size() << " bytes";
    }
}

TEST(Load, SixtyFourThreadsSendingThroughOneClientGetEveryAnswerOnFewConnections) {
    DemoClient demo;
    demo.service.answer(std::string(statusPath), reply(statusJSON("1.21.50")));
    // Without a cache a failed send stays visible; a fallback to a cached body would count it as a
    // success.
    const APIClient client = demo.uncached();
    const auto expected = client.send(API::networkStatus());
    ASSERT_TRUE(expected);
    // The send that fetched the expected answer must not count towards the totals below.
    demo.service.resetCounters();

    constexpr int threads = 64;
    constexpr int sends = 200;
    std::atomic<int> failures = 0;
    std::atomic<int> wrong = 0;
    {
        std::vector<std::jthread> senders;
        for (int t = 0; t < threads; ++t) {
            senders.emplace_back([&] {
                for (int i = 0; i < sends; ++i) {
                    const auto status = client.send(API::networkStatus());
                    failures += status ? 0 : 1;
                    // A failed send is counted once, as a failure, and its empty answer is not
                    // read.
                    wrong += status && *status != *expected ? 1 : 0;
                }
            });
        }
    }
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(wrong, 0);
    // The total must be exactly 64 times 200, which is 12,800, so a request repeated behind the
    // caller's back or answered without the service would show.
    EXPECT_EQ(demo.service.requestCount(), static_cast<std::size_t>(threads * sends));
    // The bound is the session's default limit per host, so thousands of requests have to share a
    // few connections instead of opening their own.
    EXPECT_LE(demo.service.connectionCount(),
              static_cast<std::size_t>(HttpSession::Options{}.maxConnectionsPerHost));
}

} // namespace
} // namespace tovrin
