// When the host asks a provider again: at its reload date after a fresh answer, sooner and backing
// off while there is none.
#include "tovrin/widgets/refresh_schedule.hpp"

#include <gtest/gtest.h>

namespace tovrin::widgets {
namespace {

TEST(RefreshSchedule, BacksOffFromTheFirstRetryUpToTheReloadDateAndStartsOverAfterAnAnswer) {
    // Each row: a timeline arrives at `at` (seconds on the test's clock) reloading `reload`
    // seconds later (none: never); `retry` says its entry has no fresh answer.
    const struct {
        double at;
        bool retry;
        std::optional<double> reload;
        std::optional<double> next;
    } rows[] = {
        {0, true, 900, 15},       // the service is not up yet
        {15, true, 900, 45},      // 30 s
        {45, true, 900, 105},     // 60 s
        {105, true, 900, 225},    // 120 s
        {225, true, 900, 465},    // 240 s
        {465, true, 900, 945},    // 480 s
        {945, true, 900, 1845},   // 960 s would pass the reload date: the reload date
        {1845, true, 900, 2745},  // and there the back-off stays
        {2745, false, 900, 3645}, // an answer: the reload date
        {3645, true, 900, 3660},  // the next failure starts over at the first retry
        {3660, true, 10, 3670},   // a reload date sooner than the retry wins
        {3670, false, {}, {}},    // a timeline that never reloads
        {3670, true, {}, 3685},   // ... unless it wants an answer: the first retry again
    };
    Instant clock = instantFromSeconds(1'000'000);
    const Instant start = clock;
    RefreshSchedule schedule(RefreshSchedule::defaultFirstRetry, [&clock] { return clock; });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.at);
        clock = start + Seconds{row.at};
        const auto reloadAfter =
            row.reload ? std::optional(clock + Seconds{*row.reload}) : std::nullopt;
        const auto next = schedule.next(row.retry, reloadAfter);
        const auto expected =
            row.next ? std::optional(start + Seconds{*row.next}) : std::optional<Instant>();
        EXPECT_EQ(next, expected);
    }
}

TEST(RefreshSchedule, TheFirstRetryIsSettable) {
    // As short as a test wants, doubling as the default does.
    Instant clock = instantFromSeconds(0);
    RefreshSchedule schedule(Seconds{0.05}, [&clock] { return clock; });
    const Instant reload = clock + Seconds{900};
    EXPECT_EQ(schedule.next(true, reload), clock + Seconds{0.05});
    clock += Seconds{0.05};
    EXPECT_EQ(schedule.next(true, reload), clock + Seconds{0.1});
    EXPECT_EQ(schedule.retryDelay(), Seconds{0.2});
}

} // namespace
} // namespace tovrin::widgets
