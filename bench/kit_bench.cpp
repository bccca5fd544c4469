// The kit's speed: decoding, and one send round trip on loopback beside a bare libcurl request to
// the same URL. After the benchmarks it prints each goal's ratio.

#include "tovrin/api.hpp"
#include "tovrin/api_client.hpp"
#include "tovrin/demo/demo_data.hpp"
#include "tovrin/demo/demo_service.hpp"
#include "tovrin/json/codec.hpp"

#include <algorithm>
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
