#include "tovrin/widgets/stop_signals.hpp"

#include <chrono>
#include <cstdio>
#include <future>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tovrin::widgets {
namespace {

TEST(StopSignals, TheFirstSignalRequestsStopAndASecondEndsTheProcessAsItWould) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        EXPECT_EXIT(
            {
                const StopSignals signals;
                std::promise<void> stopped;
                const std::stop_callback onStop(signals.token(), [&] { stopped.set_value(); });
                // A thread started now inherits the blocked signals: the signal reaches no one
                // but the reader.
                std::jthread later([](std::stop_token) {});
                ::kill(::getpid(), signal);
                stopped.get_future().wait();
                std::fprintf(stderr, "stopped by %d, exit status %d\n", signals.received(),
                             signals.exitStatus());
                ::kill(::getpid(), signal);
                // Only the second signal may end the process; this bounds the wait if it does
                // not.
                std::this_thread::sleep_for(std::chrono::minutes(1));
                std::_Exit(0);
            },
            ::testing::KilledBySignal(signal),
            "^stopped by " + std::to_string(signal) + ", exit status " +
                std::to_string(128 + signal) + "\n$");
    }
}

} // namespace
} // namespace tovrin::widgets
