#pragma once

#include "tovrin/demo/http_exchange.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tovrin::demo {

/// A stand-in for the community's REST service: a real HTTP/1.1 server (keep-alive, every answer
/// with a Content-Length) that serves generated data under /api/v1/ from background threads.
/// Beside it, under /store-platform/, it plays the store platform of the demo shop
/// (tovrin/demo/store_data.hpp), and it answers the community's checkout call. On a UDP port of
/// its own it answers the game's pings as the network's game server, with the network status's
/// figures (tovrin/demo/demo_data.hpp: pongTextAt).
///
/// Tests can replace the answer of any path, see the last request (or watch every one) and count
/// requests and TCP connections. Every control is safe to call from any thread while requests are
/// in flight.
class DemoService {
public:
    struct Options {
        std::string host = "127.0.0.1";
        /// 0 = the system chooses a free port.
        std::uint16_t port = 0;
        /// The UDP port that answers game pings; unset = the same number as the HTTP port (with
        /// port 0, one whose number is free for both), 0 = any the system chooses.
        std::optional<std::uint16_t> pingPort{};
        /// Seconds since 1970 (UTC) that the data are generated for; unset = the clock.
        std::optional<std::int64_t> fixedNow{};
    };

    /// Listens at once and serves on background threads. Throws std::runtime_error naming the
    /// address when it cannot listen there, for HTTP or for pings.
    DemoService();
    explicit DemoService(Options options);
    /// Stops and waits for every connection to end.
    ~DemoService();
    DemoService(const DemoService&) = delete;
    DemoService& operator=(const DemoService&) = delete;

    std::uint16_t port() const;
    /// The UDP port that answers game pings, on the same host.
    std::uint16_t pingPort() const;
    /// "127.0.0.1:PORT": where game pings are answered.
    std::string pingAddress() const;
    /// "http://127.0.0.1:PORT"
    std::string origin() const;
    /// "http://127.0.0.1:PORT/api/v1/"
    std::string baseURL() const;
    /// "http://127.0.0.1:PORT/store-platform/": the store platform's API base.
    std::string storeBaseURL() const;
    /// "http://127.0.0.1:PORT/api/store/checkout": the community's checkout call.
    std::string checkoutURL() const;

    /// From now on, requests for exactly `path` answer with `reply`, whatever their method.
    /// `path` is compared with the path as sent, before percent-decoding and without the query:
    /// answer("/api/v1/players/a%20b", …) matches "GET /api/v1/players/a%20b?full=1".
    void answer(std::string path, Reply reply);
    /// Back to the generated data for every path.
    void clearAnswers();

    /// Requests answered (or being answered) since start or the last resetCounters().
    std::size_t requestCount() const;
    /// TCP connections accepted since start or the last resetCounters().
    std::size_t connectionCount() const;
    void resetCounters();
    /// The most recent request received, if any.
    std::optional<RecordedRequest> lastRequest() const;
    /// From now on, hands every request to `observer` before answering it, on the thread that
    /// serves it (so from several threads at once); an empty function stops observing.
    void observe(std::function<void(const RecordedRequest&)> observer);

    /// From now on, serves the moment `seconds` later than it did (the clock's or
    /// Options::fixedNow, moved by every call so far): tickets, sessions and the data follow it.
    void advanceClock(std::int64_t seconds);

    /// Stops listening and closes every connection; later requests and pings are refused.
    /// Idempotent.
    void stop();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tovrin::demo
