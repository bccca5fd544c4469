// The kit's speed: decoding, and one send round trip on loopback beside a bare libcurl request to
// the same URL. After the benchmarks it prints each goal's ratio.

#include "tovrin/api.hpp"
#include "tovrin/api_client.hpp"
#include "tovrin/demo/demo_data.hpp"
#include "tovrin/demo/demo_service.hpp"
#include "tovrin/json/codec.hpp"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <map>
#include <string>
#include <thread>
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
BENCHMARK(sendRoundTrip)->UseRealTime();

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

/// The floor for a round trip: one reused libcurl handle on the calling thread asking for the same
/// encodings, no decoding.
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
BENCHMARK(rawCurlRequest)->UseRealTime();

/// Keeps each benchmark's time per iteration, so that the goals can be printed as ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {} // no colour codes in logs

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred) {
                nanoseconds_[run.benchmark_name()] =
                    run.GetAdjustedRealTime() *
                    (run.time_unit == benchmark::kMillisecond ? 1e6 : 1);
            }
        }
    }
    void printGoals() const {
        if (const auto cancel = nanoseconds_.find("cancelSilentRequest/iterations:20/manual_time");
            cancel != nanoseconds_.end()) {
            std::printf("cancel of a silent request: %.3f ms (%.3fx the goal of 100 ms)\n",
                        cancel->second / 1e6, cancel->second / 1e8);
        }
        const auto send = nanoseconds_.find("sendRoundTrip/real_time");
        const auto raw = nanoseconds_.find("rawCurlRequest/real_time");
        if (const auto decode = nanoseconds_.find("decodeNetworkStatus");
            decode != nanoseconds_.end() && send != nanoseconds_.end()) {
            std::printf("decode of a network status: %.2f us (%.3fx a send round trip)\n",
                        decode->second / 1000, decode->second / send->second);
        }
        if (const auto load = nanoseconds_.find("loadSixtyFourThreads/iterations:3/real_time");
            load != nanoseconds_.end() && send != nanoseconds_.end()) {
            const double perSecond = 64.0 * 200 / (load->second / 1e9);
            std::printf(
                "load of 64 threads x 200 sends through one client: %.0f sends/s (%.2fx one "
                "thread sending alone, %.0f sends/s)\n",
                perSecond, perSecond / (1e9 / send->second), 1e9 / send->second);
        }
        if (send != nanoseconds_.end() && raw != nanoseconds_.end()) {
            std::printf("send round trip: %.1f us (%.2fx a raw libcurl request of %.1f us; goal: "
                        "at most 1.2x)\n",
                        send->second / 1000, send->second / raw->second, raw->second / 1000);
        }
    }

private:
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
