// Failures inside the host's tasks end the task, never the process: the runner keeps what a task
// threw, and a provider that runs out of memory answers an entry without data.
#include "support/temporary_folder.hpp"
#include "tovrin/api/players.hpp"
#include "tovrin/api/server.hpp"
#include "tovrin/demo/demo_service.hpp"
#include "tovrin/widgets/player_widget.hpp"
#include "tovrin/widgets/server_widget.hpp"
#include "tovrin/widgets/task_runner.hpp"

#include <cstdio>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <malloc.h>
#include <new>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

namespace tovrin::widgets {
namespace {

TEST(TaskRunner, KeepsWhatATaskThrewAndRunsTheNextOne) {
    const struct {
        std::string_view kind;
        std::function<void()> fail;
        std::string what;
    } cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, std::bad_alloc().what()},
        {"a runtime error", [] { throw std::runtime_error("no more sockets"); }, "no more sockets"},
        {"an out-of-range access", [] { (void)std::vector<int>().at(3); }, ""},
    };
    TaskRunner tasks;
    for (const auto& c : cases) {
        const TaskHandle failed = tasks.start([&](std::stop_token) { c.fail(); });
        failed.wait();
        ASSERT_TRUE(failed.finished());
        ASSERT_TRUE(failed.failure()) << c.kind;
        try {
            std::rethrow_exception(failed.failure());
        } catch (const std::exception& thrown) {
            if (!c.what.empty()) {
                EXPECT_EQ(thrown.what(), c.what) << c.kind;
            }
        }
        // The runner goes on: the next task runs and returns normally.
        std::promise<int> answer;
        const TaskHandle next = tasks.start([&](std::stop_token) { answer.set_value(42); });
        next.wait();
        EXPECT_EQ(answer.get_future().get(), 42);
        EXPECT_FALSE(next.failure());
    }
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool addressSpaceCanBeLimited = false; // the sanitizers reserve terabytes of it
#else
constexpr bool addressSpaceCanBeLimited = true;
#endif

/// The address space this process has mapped, in bytes.
rlim_t mappedBytes() {
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

using Client = std::shared_ptr<const APIClient>;

/// In a child process: a provider whose service is down reads its cached answer (the file for
/// `cachedURL` of the service's base URL), which is too large for the memory the process may
/// take, so std::bad_alloc is thrown in the provider's task. Says on standard error what the
/// provider answered as `describe` puts it, and exits 0 when it answered at all.
template <class Answer, class CachedURL, class Ask, class Describe>
[[noreturn]] void askUnderAMemoryLimit(CachedURL cachedURL, Ask ask, Describe describe) {
    const testing::TemporaryFolder folder;
    demo::DemoService service;
    const std::string baseURL = service.baseURL();
    service.stop(); // every request now fails to connect, so the cache is read
    const ResponseCache cache(folder.path());
    const auto cached = cache.file(cachedURL(baseURL));
    std::ofstream{cached}.close();
    std::filesystem::resize_file(cached, std::uintmax_t{4} << 30); // sparse: takes no room
    const Client client = std::make_shared<const APIClient>(
        baseURL, std::make_shared<HttpSession>(), std::make_shared<Credentials>(), cache);

    // One allocation arena, so that new threads map no arenas of their own; then room for the
    // threads and the requests, not for the cached file.
    mallopt(M_ARENA_MAX, 1);
    const rlimit limit{mappedBytes() + (rlim_t{512} << 20), RLIM_INFINITY};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) {
        std::perror("setrlimit");
        std::_Exit(2);
    }
    TaskRunner tasks;
    std::promise<Answer> answer;
    auto arrived = answer.get_future();
    const TaskHandle task =
        ask(client, tasks, [&](Answer value) { answer.set_value(std::move(value)); });
    task.wait();
    if (arrived.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        std::fprintf(stderr, "no answer\n");
        std::_Exit(1);
    }
    std::fprintf(stderr, "%s\n", describe(arrived.get()));
    std::_Exit(0);
}

TEST(ProvidersOutOfMemory, AnswerAnEntryWithoutDataInsteadOfEndingTheProcess) {
    if (!addressSpaceCanBeLimited) {
        GTEST_SKIP() << "the sanitizers' reservations exceed any limit of the address space";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(askUnderAMemoryLimit<Timeline<ServerEntry>>(
                    [](const std::string& base) { return API::networkStatus().request(base)->url; },
                    [](const Client& client, TaskRunner& tasks, auto completion) {
                        return ServerProvider(client, tasks).getTimeline({}, completion);
                    },
                    [](const Timeline<ServerEntry>& timeline) {
                        return timeline.entries.size() == 1 && !timeline.entries[0].status
                                   ? "one entry without status"
                                   : "another answer";
                    }),
                ::testing::ExitedWithCode(0), "^one entry without status\n$");
    EXPECT_EXIT(askUnderAMemoryLimit<Timeline<PlayerEntry>>(
                    [](const std::string& base) { return API::player("Steve").request(base)->url; },
                    [](const Client& client, TaskRunner& tasks, auto completion) {
                        return PlayerProvider(client, tasks)
                            .timeline(PlayerIntent{"Steve"}, {}, completion);
                    },
                    [](const Timeline<PlayerEntry>& timeline) {
                        const PlayerEntry& entry = timeline.entries.at(0);
                        return entry.name == "Steve" && !entry.profile && !entry.head
                                   ? "Steve without profile or head"
                                   : "another answer";
                    }),
                ::testing::ExitedWithCode(0), "^Steve without profile or head\n$");
}

} // namespace
} // namespace tovrin::widgets
