// How long `tovrin-widgets bar --follow` takes to end once its reader has gone, and to show the
// figures of a service that came up after it started (with the default back-off, whose first
// retry comes 15 s after the line without figures).
//   tovrin_bar_follow_timing PATH-OF-tovrin-widgets

#include "support/child_program.hpp"
#include "support/raw_peer.hpp"
#include "support/temporary_folder.hpp"
#include "tovrin/demo/demo_service.hpp"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATH-OF-tovrin-widgets\n", argv[0]);
        return 2;
    }
    const std::string host = argv[1];
    // The answers the bars cache stay out of the user's cache.
    const tovrin::testing::TemporaryFolder cache;
    const std::vector<std::string> environment{"XDG_CACHE_HOME=" + cache.path().string()};
    {
        tovrin::testing::ChildProgram bar(host, {"--demo", "bar", "server", "--follow"},
                                          environment);
        bar.nextLine();
        const auto start = Clock::now();
        bar.closeOutput();
        tovrin::testing::awaitEnd(bar.pid());
        const double took = secondsSince(start);
        std::printf("bar --follow, reader gone: ended in %.3f s (%.2fx the goal of 1 s)\n", took,
                    took / 1);
    }
    {
        const tovrin::testing::ReservedPort reserved;
        const std::string url = "http://127.0.0.1:" + std::to_string(reserved.port()) + "/api/v1/";
        tovrin::testing::ChildProgram bar(host, {"--service", url, "bar", "server", "--follow"},
                                          environment);
        bar.nextLine(); // without figures: nothing listens
        tovrin::demo::DemoService::Options options;
        options.port = reserved.port();
        const tovrin::demo::DemoService service(options);
        const auto start = Clock::now();
        const std::string line = bar.nextLine();
        const double took = secondsSince(start);
        std::printf("bar --follow, service up after the bar: figures shown %.1f s later (%.2fx "
                    "the goal of 16 s, the first retry and a second): %s",
                    took, took / 16, line.c_str());
    }
    return 0;
}
