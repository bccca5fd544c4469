// Typed decoding of the kit's large records beside simdjson's own DOM parse of the same bytes,
// which builds a document tree and no record: the limit a decoder can approach. Beside both, an
// on-demand walk that reads every value and keeps every string, which is what the decoder's own
// parsing and its strings' allocations cost before any record is built. After the benchmarks it
// prints each record's speed and its ratios to those two.

#include "tovrin/json/codec.hpp"
#include "tovrin/models/leaderboard.hpp"
#include "tovrin/models/match.hpp"
#include "tovrin/models/player.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <map>
#include <simdjson.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace tovrin;

std::string fixture(const char* name) {
    std::ifstream file(std::string(TOVRIN_FIXTURES_DIR) + "/" + name, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

struct Subject {
    const char* label;
    const char* file;
};

constexpr Subject profile{"PlayerProfile", "player_profile.json"};
constexpr Subject board{"Leaderboard", "leaderboard.json"};
constexpr Subject matches{"MatchEntry[]", "matches.json"};

/// Each iteration also frees the records it made, as every caller eventually does.
template <class Record>
void decodeRecord(benchmark::State& state, Subject subject) {
    const std::string body = fixture(subject.file);
    for (auto _ : state) {
        auto decoded = json::decode<Record>(body);
        if (!decoded) {
            state.SkipWithError(decoded.error().description().c_str());
            break;
        }
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
    state.counters["bytes"] = static_cast<double>(body.size());
}

/// The bytes are padded once, beforehand, so that each parse reads them in place, as simdjson's
/// callers who own their buffers do.
void domParse(benchmark::State& state, Subject subject) {
    const simdjson::padded_string body(fixture(subject.file));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(body).get(root)) {
            state.SkipWithError("simdjson could not parse the fixture");
            break;
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
    state.counters["bytes"] = static_cast<double>(body.size());
}

/// Reads every value of `value` once, as a decoder does, and keeps each string in a std::string of
/// its own, as the records' fields do; builds nothing else.
simdjson::error_code walk(simdjson::simdjson_result<simdjson::ondemand::value> result,
                          std::vector<std::string>& strings) {
    simdjson::ondemand::value value;
    simdjson::ondemand::json_type type;
    if (const auto error = std::move(result).get(value)) {
        return error;
    }
    if (const auto error = value.type().get(type)) {
        return error;
    }
    switch (type) {
    case simdjson::ondemand::json_type::object: {
        simdjson::ondemand::object object;
        if (const auto error = value.get_object().get(object)) {
            return error;
        }
        for (auto field : object) {
            if (const auto error = walk(field.value(), strings)) {
                return error;
            }
        }
        return simdjson::SUCCESS;
    }
    case simdjson::ondemand::json_type::array: {
        simdjson::ondemand::array array;
        if (const auto error = value.get_array().get(array)) {
            return error;
        }
        for (auto element : array) {
            if (const auto error = walk(element, strings)) {
                return error;
            }
        }
        return simdjson::SUCCESS;
    }
    case simdjson::ondemand::json_type::string: {
        std::string_view text;
        if (const auto error = value.get_string().get(text)) {
            return error;
        }
        strings.emplace_back(text);
        return simdjson::SUCCESS;
    }
    case simdjson::ondemand::json_type::number: {
        simdjson::ondemand::number number;
        return value.get_number().get(number);
    }
    case simdjson::ondemand::json_type::boolean: {
        bool flag = false;
        return value.get_bool().get(flag);
    }
    case simdjson::ondemand::json_type::null: {
        bool null = false;
        return value.is_null().get(null);
    }
    }
    return simdjson::INCORRECT_TYPE;
}

/// Each iteration frees the strings it kept, as decoding frees its records.
void onDemandWalk(benchmark::State& state, Subject subject) {
    const simdjson::padded_string body(fixture(subject.file));
    simdjson::ondemand::parser parser;
    for (auto _ : state) {
        std::vector<std::string> strings;
        simdjson::ondemand::document document;
        if (parser.iterate(body).get(document) || walk(document.get_value(), strings)) {
            state.SkipWithError("the on-demand walk could not read the fixture");
            break;
        }
        benchmark::DoNotOptimize(strings);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
    state.counters["bytes"] = static_cast<double>(body.size());
}

/// The fastest repetition: whatever else runs on the machine only ever adds time.
double fastest(const std::vector<double>& values) {
    return *std::ranges::min_element(values);
}

void registerBenchmarks() {
    const auto add = [](const char* name, auto function, Subject subject) {
        benchmark::RegisterBenchmark(name, function, subject)->ComputeStatistics("min", fastest);
    };
    add("decode/PlayerProfile", decodeRecord<PlayerProfile>, profile);
    add("domParse/PlayerProfile", domParse, profile);
    add("walk/PlayerProfile", onDemandWalk, profile);
    add("decode/Leaderboard", decodeRecord<Leaderboard>, board);
    add("domParse/Leaderboard", domParse, board);
    add("walk/Leaderboard", onDemandWalk, board);
    add("decode/MatchEntry[]", decodeRecord<std::vector<MatchEntry>>, matches);
    add("domParse/MatchEntry[]", domParse, matches);
    add("walk/MatchEntry[]", onDemandWalk, matches);
}

/// Keeps each benchmark's speed, so that decoding can be printed beside its limit. With repetitions
/// (bench/run interleaves them at random) the fastest one counts.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {} // no colour codes in logs

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown = runs;
        for (Run& run : shown) {
            const auto bytes = run.counters.find("bytes");
            if (run.error_occurred || bytes == run.counters.end()) {
                continue;
            }
            const double speed = bytes->second.value / secondsOf(run);
            auto& rate = run.counters["bytes_per_second"];
            // The library aggregates each counter by itself, so its "min" row would show the
            // slowest repetition's speed beside the fastest time. The rows of times show the speed
            // of that time instead, in the MB/s (10^6) of the goals' lines.
            if (run.run_type == Run::RT_Iteration || isTimeStatistic(run.aggregate_name)) {
                rate = benchmark::Counter(speed, benchmark::Counter::kIsRate);
            }
            rate.oneK = benchmark::Counter::kIs1000;
            const bool counts = run.run_type == Run::RT_Iteration ? run.repetitions <= 1
                                                                  : run.aggregate_name == "min";
            if (counts) {
                bytesPerSecond_[run.run_name.function_name] = speed;
            }
        }
        ConsoleReporter::ReportRuns(shown);
    }

    void printGoals() const {
        for (const Subject& subject : {profile, board, matches}) {
            const auto decoded = rateOf("decode/", subject);
            const auto parsed = rateOf("domParse/", subject);
            const auto walked = rateOf("walk/", subject);
            if (decoded > 0 && parsed > 0 && walked > 0) {
                std::printf("decode %s as %s: %.0f MB/s (%.2fx simdjson's DOM parse of the same "
                            "bytes at %.0f MB/s; goal: at least 0.75x; an on-demand walk keeping "
                            "every string: %.2fx)\n",
                            subject.file, subject.label, decoded / 1e6, decoded / parsed,
                            parsed / 1e6, walked / parsed);
            }
        }
    }

private:
    static bool isTimeStatistic(const std::string& name) {
        return name == "mean" || name == "median" || name == "min";
    }

    static double secondsOf(const Run& run) {
        return run.GetAdjustedRealTime() * secondsPer(run.time_unit);
    }

    static double secondsPer(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-9;
        case benchmark::kMicrosecond:
            return 1e-6;
        case benchmark::kMillisecond:
            return 1e-3;
        case benchmark::kSecond:
            return 1;
        }
        return 1e-9;
    }

    double rateOf(std::string_view benchmark, const Subject& subject) const {
        const auto found = bytesPerSecond_.find(std::string(benchmark) + subject.label);
        return found == bytesPerSecond_.end() ? 0 : found->second;
    }

    std::map<std::string, double> bytesPerSecond_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    registerBenchmarks();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printGoals();
    benchmark::Shutdown();
}
