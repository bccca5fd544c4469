// Runs two shell commands in turn, RUNS times each, and prints the medians of their wall times
// and peak resident memories and the medians of the paired ratios (first ÷ second):
//   tovrin_paired_runs RUNS COMMAND_A COMMAND_B
//   → A_MS B_MS TIME_RATIO A_MIB B_MIB MEMORY_RATIO
// Each pair runs A then B, then the next pair B then A, so that neither always runs second on a
// machine whose load drifts. A command's peak memory is its own process's (wait4's ru_maxrss), so
// a pipeline's is its largest process's.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double milliseconds = 0;
    double mebibytes = 0;
};

/// Runs `command` through /bin/sh -c with standard output to /dev/null; exits when it fails.
Run run(const std::string& command) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string shell = "/bin/sh";
    std::string flag = "-c";
    std::string text = command;
    char* argv[] = {shell.data(), flag.data(), text.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, "/bin/sh", &actions, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "tovrin_paired_runs: cannot start /bin/sh\n");
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "tovrin_paired_runs: this command failed: %s\n", command.c_str());
        std::exit(1);
    }
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    return {elapsed.count(), static_cast<double>(usage.ru_maxrss) / 1024};
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 0;
    if (argc != 4 ||
        std::from_chars(argv[1], argv[1] + std::char_traits<char>::length(argv[1]), runs).ec !=
            std::errc{} ||
        runs < 1) {
        std::fprintf(stderr, "usage: tovrin_paired_runs RUNS COMMAND_A COMMAND_B\n");
        return 2;
    }
    const std::string first = argv[2];
    const std::string second = argv[3];
    // One of each first, unmeasured: the files they read come into the page cache.
    run(first);
    run(second);
    std::vector<double> firstTimes, secondTimes, timeRatios, firstPeaks, secondPeaks, peakRatios;
    for (int i = 0; i < runs; ++i) {
        Run a, b;
        if (i % 2 == 0) {
            a = run(first);
            b = run(second);
        } else {
            b = run(second);
            a = run(first);
        }
        firstTimes.push_back(a.milliseconds);
        secondTimes.push_back(b.milliseconds);
        timeRatios.push_back(a.milliseconds / b.milliseconds);
        firstPeaks.push_back(a.mebibytes);
        secondPeaks.push_back(b.mebibytes);
        peakRatios.push_back(a.mebibytes / b.mebibytes);
    }
    std::printf("%.2f %.2f %.3f %.1f %.1f %.3f\n", median(firstTimes), median(secondTimes),
                median(timeRatios), median(firstPeaks), median(secondPeaks), median(peakRatios));
    return 0;
}
