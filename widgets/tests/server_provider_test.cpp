#include "tovrin/demo/demo_service.hpp"
#include "tovrin/widgets/refresh_schedule.hpp"
#include "tovrin/widgets/server_widget.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <random>

namespace tovrin::widgets {
namespace {

/// The demo service, a client of it whose cache lives in a fresh folder, and the host's tasks.
class ServerProviderTest : public ::testing::Test {
protected:
    ServerProviderTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("tovrin-widgets-test-" + std::to_string(std::random_device{}()))) {}
    ~ServerProviderTest() override { std::filesystem::remove_all(folder_); }

    ServerProvider provider() {
        return ServerProvider(std::make_shared<const APIClient>(
                                  service_.baseURL(), std::make_shared<HttpSession>(),
                                  std::make_shared<Credentials>(), ResponseCache(folder_)),
                              tasks_);
    }

    /// Runs getTimeline and counts how often the completion is called.
    Timeline<ServerEntry> timeline(int& completions) {
        std::promise<Timeline<ServerEntry>> answer;
        provider()
            .getTimeline({},
                         [&](Timeline<ServerEntry> timeline) {
                             ++completions;
                             answer.set_value(std::move(timeline));
                         })
            .wait();
        return answer.get_future().get();
    }

    std::filesystem::path folder_;
    demo::DemoService service_;
    TaskRunner tasks_;
};

TEST_F(ServerProviderTest, PlaceholderIsImmediateAndSendsNothing) {
    const Instant before = now();
    const ServerEntry entry = provider().placeholder({});
    EXPECT_FALSE(entry.status);
    EXPECT_GE(entry.date, before);
    EXPECT_LE(entry.date, now());
    EXPECT_EQ(service_.requestCount(), 0u);
}

TEST_F(ServerProviderTest, TimelineHoldsOneEntryWithTheFiguresAndReloadsAfter900Seconds) {
    int completions = 0;
    const Instant before = now();
    const auto result = timeline(completions);
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(result.entries.size(), 1u);
    const ServerEntry& entry = result.entries[0];
    ASSERT_TRUE(entry.status);
    EXPECT_TRUE(entry.status->isReachable());
    EXPECT_EQ(entry.status->maxPlayers, 500);
    EXPECT_GE(entry.date, before);
    EXPECT_LE(entry.date, result.reloadAfter - Seconds{900});
    EXPECT_LE(result.reloadAfter, now() + Seconds{900});
}

TEST_F(ServerProviderTest, ServiceDownWithoutCacheGivesAnEntryWithoutStatus) {
    service_.stop();
    int completions = 0;
    const Instant before = now();
    const auto result = timeline(completions);
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(result.entries.size(), 1u);
    EXPECT_FALSE(result.entries[0].status);
    EXPECT_GE(result.reloadAfter, before + Seconds{900});
    EXPECT_LE(result.reloadAfter, now() + Seconds{900});
}

TEST_F(ServerProviderTest, ServiceDownWithACachedAnswerShowsItsFigures) {
    int completions = 0;
    const auto online = timeline(completions).entries[0].status;
    ASSERT_TRUE(online);
    service_.stop();
    const auto offline = timeline(completions);
    ASSERT_TRUE(offline.entries[0].status);
    EXPECT_EQ(*offline.entries[0].status, *online);
    EXPECT_EQ(completions, 2);
}

TEST_F(ServerProviderTest, EntriesSayWhereTheirFiguresCameFromAndWhetherToAskAgainSoon) {
    const ResponseCache cache(folder_);
    const auto cacheFile = cache.file(service_.baseURL() + "network/status");
    // 2026-01-02T03:00:00Z, when the cached copy below was written.
    const std::chrono::sys_seconds written{std::chrono::seconds{1767322800}};
    const struct {
        const char* situation;
        std::function<void(demo::DemoService&)> prepare;
        std::optional<AnswerOrigin> origin;
        bool reachable;
        bool wantsRetry;
    } cases[] = {
        {"the service answers", [](demo::DemoService&) {}, AnswerOrigin::network(), true, false},
        {"the service answers that the game server is offline",
         [](demo::DemoService& service) {
             demo::Reply offline;
             offline.body = R"({"address":"play.tovrin.example","port":19132,"season":7,)"
                            R"("updatedAt":0})";
             service.answer("/api/v1/network/status", offline);
         },
         AnswerOrigin::network(), false, false},
        {"the service fails",
         [](demo::DemoService& service) {
             demo::Reply failing;
             failing.status = 503;
             service.answer("/api/v1/network/status", failing);
         },
         std::nullopt, false, true},
        {"the service is down, the cache answers",
         [&](demo::DemoService& service) {
             service.stop();
             std::ofstream(cacheFile) << R"({"online":12,"address":"a","port":1,"season":7,)"
                                         R"("updatedAt":0})";
             std::filesystem::last_write_time(cacheFile,
                                              std::chrono::file_clock::from_sys(written));
         },
         AnswerOrigin::cache(Instant{written}), true, true},
        {"the service is down, nothing cached",
         [&](demo::DemoService&) { std::filesystem::remove(cacheFile); }, std::nullopt, false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        c.prepare(service_);
        int completions = 0;
        const ServerEntry entry = timeline(completions).entries.at(0);
        EXPECT_EQ(entry.origin, c.origin);
        EXPECT_EQ(entry.status && entry.status->isReachable(), c.reachable);
        EXPECT_EQ(wantsRetry(entry), c.wantsRetry);
    }
}

TEST_F(ServerProviderTest, ACancelledSnapshotCompletesOnceWithoutTheAnswerItWasWaitingFor) {
    // The service holds its good answer until the snapshot has completed (for 10 s at most), so
    // only a request that the cancel ends completes first, and then without the figures.
    struct Exchange {
        std::mutex mutex;
        std::condition_variable changed;
        bool arrived = false;
        bool completed = false;
        void set(bool Exchange::*flag) {
            {
                const std::lock_guard lock(mutex);
                this->*flag = true;
            }
            changed.notify_all();
        }
    };
    const auto exchange = std::make_shared<Exchange>();
    service_.observe([exchange](const demo::RecordedRequest&) {
        exchange->set(&Exchange::arrived);
        std::unique_lock lock(exchange->mutex);
        exchange->changed.wait_for(lock, std::chrono::seconds{10},
                                   [&] { return exchange->completed; });
    });
    std::atomic<int> completions = 0;
    std::promise<ServerEntry> answer;
    TaskHandle task = provider().getSnapshot({}, [&](ServerEntry entry) {
        ++completions;
        answer.set_value(std::move(entry));
        exchange->set(&Exchange::completed);
    });
    {
        std::unique_lock lock(exchange->mutex);
        exchange->changed.wait(lock, [&] { return exchange->arrived || exchange->completed; });
        EXPECT_TRUE(exchange->arrived) << "the snapshot completed without asking the service";
    }
    task.cancel();
    task.wait();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(answer.get_future().get().status) << "the held answer arrived: not cancelled";
}

} // namespace
} // namespace tovrin::widgets
