// The kit's speed: decoding, one send round trip on loopback beside a bare libcurl request to the
// same URL, and one game server ping beside a bare UDP exchange of the same bytes. After the
// benchmarks it prints each goal's ratio.

#include "tovrin/api.hpp"
#include "tovrin/api_client.hpp"
#include "tovrin/demo/demo_data.hpp"
#include "tovrin/demo/demo_service.hpp"
#include "tovrin/game_ping.hpp"
#include "tovrin/json/codec.hpp"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace tovrin;

demo::DemoService& service() {
    static demo::DemoService instance;
    return instance;
}

void decodeNetworkStatus(benchmark::State& state) {
    const std::string body = demo::networkStatusJSON(1767159600);
    for (auto _ : state) {
        auto status = json::decode<NetworkStatus>(body);
        benchmark::DoNotOptimize(status);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(decodeNetworkStatus);

void sendRoundTrip(benchmark::State& state) {
    const APIClient client(service().baseURL(), std::make_shared<HttpSession>(),
                           std::make_shared<Credentials>(), std::nullopt);
    for (auto _ : state) {
        auto status = client.send(API::networkStatus());
        if (!status) {
            state.SkipWithError(status.error().message().c_str());
            break;
        }
        benchmark::DoNotOptimize(status);
    }
}
/// The fastest of many short repetitions counts: whatever else runs on the machine only ever adds
/// time.
double fastest(const std::vector<double>& values) {
    return *std::ranges::min_element(values);
}

BENCHMARK(sendRoundTrip)
    ->UseRealTime()
    ->MinTime(0.2)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", fastest);

/// From a stop request to the return of a send whose server stays silent (goal: within 100 ms).
void cancelSilentRequest(benchmark::State& state) {
    demo::Reply silent;
    silent.delay = std::chrono::seconds{30};
    service().answer("/api/v1/silent", silent);
    const APIClient client(service().baseURL(), std::make_shared<HttpSession>(),
                           std::make_shared<Credentials>(), std::nullopt);
    const Endpoint<NetworkStatus> endpoint("silent", Method::get);
    for (auto _ : state) {
        const std::size_t before = service().requestCount();
        std::stop_source stop;
        std::chrono::steady_clock::time_point stopped;
        std::jthread sender([&] { (void)client.send(endpoint, stop.get_token()); });
        while (service().requestCount() == before) {
            std::this_thread::yield();
        }
        stopped = std::chrono::steady_clock::now();
        stop.request_stop();
        sender.join();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped).count());
    }
}
BENCHMARK(cancelSilentRequest)->UseManualTime()->Iterations(20);

/// The load test's shape: 64 threads sending 200 times each through one client, every answer
/// checked.
void loadSixtyFourThreads(benchmark::State& state) {
    const APIClient client(service().baseURL(), std::make_shared<HttpSession>(),
                           std::make_shared<Credentials>(), std::nullopt);
    constexpr int threads = 64;
    constexpr int sends = 200;
    for (auto _ : state) {
        std::atomic<int> failures = 0;
        {
            std::vector<std::jthread> senders;
            for (int t = 0; t < threads; ++t) {
                senders.emplace_back([&] {
                    for (int i = 0; i < sends; ++i) {
                        failures += client.send(API::networkStatus()) ? 0 : 1;
                    }
                });
            }
        }
        if (failures != 0) {
            state.SkipWithError("a send of the load failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * threads * sends);
}
BENCHMARK(loadSixtyFourThreads)->UseRealTime()->Iterations(3)->Unit(benchmark::kMillisecond);

size_t collect(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

/// The floor for a round trip: one reused libcurl handle (so one reused connection, as the
/// session's is) on the calling thread asking for the same encodings, no decoding.
void rawCurlRequest(benchmark::State& state) {
    const std::string url = service().baseURL() + "network/status";
    CURL* easy = curl_easy_init();
    std::string body;
    curl_slist* headers = curl_slist_append(nullptr, "Accept: application/json");
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    for (auto _ : state) {
        body.clear();
        if (curl_easy_perform(easy) != CURLE_OK) {
            state.SkipWithError("the raw request failed");
            break;
        }
        benchmark::DoNotOptimize(body);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
}
BENCHMARK(rawCurlRequest)
    ->UseRealTime()
    ->MinTime(0.2)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", fastest);

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

/// The floor for a ping: the same ping's bytes sent to the demo service from a fresh UDP socket,
/// as each ping has, and whatever comes back received, nothing checked; `waitInPoll` waits for it
/// in poll first, as an exchange with a deadline must, instead of a blocking receive.
bool bareUdpExchange(const sockaddr_in& address, bool waitInPoll) {
    // 0x01, a timestamp, the protocol's magic bytes, a client GUID.
    static const std::string ping("\x01\0\0\0\0\0\0\0\x2a"
                                  "\x00\xff\xff\x00\xfe\xfe\xfe\xfe\xfd\xfd\xfd\xfd\x12\x34\x56\x78"
                                  "\0\0\0\0\0\0\0\x07",
                                  33);
    char pong[4096];
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    pollfd arrival{socket, POLLIN, 0};
    const bool exchanged =
        ::sendto(socket, ping.data(), ping.size(), 0, reinterpret_cast<const sockaddr*>(&address),
                 sizeof address) > 0 &&
        (!waitInPoll || ::poll(&arrival, 1, -1) == 1) && ::recv(socket, pong, sizeof pong, 0) > 0;
    ::close(socket);
    return exchanged;
}

/// Pings of the demo service's game server as a caller makes them (the address read, a socket,
/// the ping, the pong read and checked) beside bare exchanges of the same bytes, in turns of
/// batches: each batch's mean per exchange, of which the fastest counts, so that load that comes
/// and goes on a busy machine falls on all of them alike. Also the round trip the pings report.
void pingBesideBareExchanges(benchmark::State& state) {
    constexpr int batch = 20;
    const std::uint16_t port = service().pingPort();
    const sockaddr_in address = loopback(port);
    using Clock = std::chrono::steady_clock;
    double ping = 1e18;
    double reported = 1e18;
    double bare = 1e18;
    double bareInPoll = 1e18;
    const auto fastestOf = [&](double& fastest, const auto& exchange) {
        const auto start = Clock::now();
        for (int i = 0; i < batch; ++i) {
            if (!exchange()) {
                return false;
            }
        }
        fastest = std::min(fastest,
                           std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                               batch);
        return true;
    };
    for (auto _ : state) {
        std::chrono::microseconds roundTrips{};
        const bool done = fastestOf(ping,
                                    [&] {
                                        const auto pong = pingGameServer("127.0.0.1", port);
                                        if (!pong) {
                                            return false;
                                        }
                                        roundTrips += pong->roundTrip;
                                        return true;
                                    }) &&
                          fastestOf(bare, [&] { return bareUdpExchange(address, false); }) &&
                          fastestOf(bareInPoll, [&] { return bareUdpExchange(address, true); });
        if (!done) {
            state.SkipWithError("a ping or a bare exchange failed");
            break;
        }
        reported = std::min(reported,
                            std::chrono::duration<double, std::nano>(roundTrips).count() / batch);
    }
    state.counters["ping_ns"] = ping;
    state.counters["reported_ns"] = reported;
    state.counters["bare_ns"] = bare;
    state.counters["bare_in_poll_ns"] = bareInPoll;
}
BENCHMARK(pingBesideBareExchanges)->Iterations(400)->Unit(benchmark::kMillisecond);

/// A ping of a port that takes datagrams and never answers, with a deadline past the retry: how
/// long the ping takes to give up.
constexpr std::chrono::milliseconds silentPingDeadline{1500};
void pingSilentPort(benchmark::State& state) {
    const int silent = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    if (::bind(silent, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        state.SkipWithError("cannot bind a silent port");
        ::close(silent);
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto pong = pingGameServer("127.0.0.1", ntohs(address.sin_port), silentPingDeadline);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (pong || !pong.error().is<GamePingError::NoAnswer>()) {
            state.SkipWithError("the silent port's ping did not end without an answer");
            break;
        }
    }
    ::close(silent);
}
BENCHMARK(pingSilentPort)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

/// Keeps each benchmark's time per iteration (of repeated ones the fastest repetition's), so that
/// the goals can be printed as ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {} // no colour codes in logs

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool counts = run.run_type == Run::RT_Iteration ? run.repetitions <= 1
                                                                  : run.aggregate_name == "min";
            if (!run.error_occurred && counts) {
                nanoseconds_[run.run_name.function_name] =
                    run.GetAdjustedRealTime() * nanosecondsPer(run.time_unit);
                for (const auto& [name, counter] : run.counters) {
                    nanoseconds_[run.run_name.function_name + "." + name] = counter.value;
                }
            }
        }
    }
    void printGoals() const {
        const auto send = nanoseconds_.find("sendRoundTrip");
        const auto raw = nanoseconds_.find("rawCurlRequest");
        if (send != nanoseconds_.end() && raw != nanoseconds_.end()) {
            std::printf("send round trip with decoding: %.1f us (%.2fx a raw libcurl request of "
                        "%.1f us, both over a reused connection; goal: at most 1.1x)\n",
                        send->second / 1000, send->second / raw->second, raw->second / 1000);
        }
        const auto ping = nanoseconds_.find("pingBesideBareExchanges.ping_ns");
        const auto bare = nanoseconds_.find("pingBesideBareExchanges.bare_ns");
        const auto polled = nanoseconds_.find("pingBesideBareExchanges.bare_in_poll_ns");
        const auto reported = nanoseconds_.find("pingBesideBareExchanges.reported_ns");
        if (ping != nanoseconds_.end() && bare != nanoseconds_.end() &&
            polled != nanoseconds_.end() && reported != nanoseconds_.end()) {
            std::printf("game server ping: %.1f us (%.2fx a bare UDP exchange of the same bytes "
                        "of %.1f us, both from a fresh socket, in turns; goal: at most 1.1x)\n",
                        ping->second / 1000, ping->second / bare->second, bare->second / 1000);
            std::printf("game server ping: %.2fx the bare exchange waiting in poll, as one with a "
                        "deadline must, of %.1f us; it reports a round trip of %.1f us (no goals "
                        "of their own)\n",
                        ping->second / polled->second, polled->second / 1000,
                        reported->second / 1000);
        }
        if (const auto silent = nanoseconds_.find("pingSilentPort"); silent != nanoseconds_.end()) {
            const double deadline = static_cast<double>(silentPingDeadline.count());
            std::printf("ping of a silent port with a deadline of %.0f ms: ended after %.1f ms "
                        "(%.3fx its deadline; goal: it ends at its deadline)\n",
                        deadline, silent->second / 1e6, silent->second / 1e6 / deadline);
        }
        if (const auto cancel = nanoseconds_.find("cancelSilentRequest");
            cancel != nanoseconds_.end()) {
            std::printf("cancel of a silent request: %.3f ms (%.3fx the goal of 100 ms)\n",
                        cancel->second / 1e6, cancel->second / 1e8);
        }
        if (const auto decode = nanoseconds_.find("decodeNetworkStatus");
            decode != nanoseconds_.end() && send != nanoseconds_.end()) {
            std::printf("decode of a network status: %.2f us (%.3fx a send round trip; no goal of "
                        "its own, it is part of the send's)\n",
                        decode->second / 1000, decode->second / send->second);
        }
        if (const auto load = nanoseconds_.find("loadSixtyFourThreads");
            load != nanoseconds_.end() && send != nanoseconds_.end()) {
            const double perSecond = 64.0 * 200 / (load->second / 1e9);
            std::printf(
                "load of 64 threads x 200 sends through one client: %.0f sends/s (%.2fx one "
                "thread sending alone, %.0f sends/s; no goal of its own: every send must "
                "succeed)\n",
                perSecond, perSecond / (1e9 / send->second), 1e9 / send->second);
        }
    }

private:
    static double nanosecondsPer(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1;
        case benchmark::kMicrosecond:
            return 1e3;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kSecond:
            return 1e9;
        }
        return 1;
    }

    std::map<std::string, double> nanoseconds_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printGoals();
    benchmark::Shutdown();
}
