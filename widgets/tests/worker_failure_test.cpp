// Failures inside the host's tasks end the task, never the process: the runner keeps what a task
// threw, and a provider that runs out of memory answers an entry without the data it could not
// read.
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
#include <optional>
#include <pthread.h>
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

// The sanitizers reserve terabytes of address space, and their allocators end the process where
// operator new would throw. GCC says it is sanitizing with a macro, clang with a feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool addressSpaceCanBeLimited = false;
#elif defined(__has_feature)
constexpr bool addressSpaceCanBeLimited =
    !__has_feature(address_sanitizer) && !__has_feature(thread_sanitizer);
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

/// The stack a new thread gets, in bytes.
rlim_t threadStackBytes() {
    pthread_attr_t defaults;
    std::size_t size = 8 << 20;
    if (::pthread_getattr_default_np(&defaults) == 0) {
        ::pthread_attr_getstacksize(&defaults, &size);
        ::pthread_attr_destroy(&defaults);
    }
    return size;
}

/// How a provider is run in askFromAPaddedCache.
enum class Memory { asNeeded, tooLittleForTheCache };

/// In a child process: a provider asks a demo service once, which caches its answers; then the
/// service goes, so the provider's next answer comes from the cache, where the answer for
/// `paddedURL` of the service's base URL now ends with 15 MiB of white space. That answer still
/// decodes; with too little memory for it, std::bad_alloc is thrown while the provider's task
/// reads it. Says on standard error what the provider answered as `describe` puts it, and exits
/// 0 when it answered at all.
template <class Answer, class PaddedURL, class Ask, class Describe>
[[noreturn]] void askFromAPaddedCache(Memory memory, PaddedURL paddedURL, Ask ask,
                                      Describe describe) {
    // One allocation arena, so that new threads map no arenas of their own.
    mallopt(M_ARENA_MAX, 1);
    const testing::TemporaryFolder folder;
    demo::DemoService service;
    const std::string baseURL = service.baseURL();
    const ResponseCache cache(folder.path());
    const Client client = std::make_shared<const APIClient>(
        baseURL, std::make_shared<HttpSession>(), std::make_shared<Credentials>(), cache);
    TaskRunner tasks;
    const auto answerOnce = [&]() -> std::optional<Answer> {
        std::promise<Answer> answer;
        auto arrived = answer.get_future();
        const TaskHandle task =
            ask(client, tasks, [&](Answer value) { answer.set_value(std::move(value)); });
        task.wait();
        if (arrived.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return std::nullopt;
        }
        return arrived.get();
    };
    if (!answerOnce()) {
        std::fprintf(stderr, "no answer from the service\n");
        std::_Exit(1);
    }
    service.stop(); // every request now fails to connect, so the cache is read
    std::ofstream(cache.file(paddedURL(baseURL)), std::ios::app) << std::string(15 << 20, ' ');

    if (memory == Memory::tooLittleForTheCache) {
        // Room for the task's thread and a failed request, not for the padded answer.
        const rlimit limit{mappedBytes() + threadStackBytes() + (rlim_t{12} << 20), RLIM_INFINITY};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) {
            std::perror("setrlimit");
            std::_Exit(2);
        }
    }
    const auto answer = answerOnce();
    std::fprintf(stderr, "%s\n", answer ? describe(*answer) : "no answer");
    std::_Exit(answer ? 0 : 1);
}

/// The server widget's timeline, from the padded cache.
[[noreturn]] void askTheServerProvider(Memory memory) {
    askFromAPaddedCache<Timeline<ServerEntry>>(
        memory, [](const std::string& base) { return API::networkStatus().request(base)->url; },
        [](const Client& client, TaskRunner& tasks, auto completion) {
            return ServerProvider(client, tasks).getTimeline({}, completion);
        },
        [](const Timeline<ServerEntry>& timeline) {
            if (timeline.entries.size() != 1) {
                return "another answer";
            }
            return timeline.entries[0].status ? "one entry with status"
                                              : "one entry without status";
        });
}

/// The player widget's timeline for Steve, from the padded cache (the head is not cached).
[[noreturn]] void askThePlayerProvider(Memory memory) {
    askFromAPaddedCache<Timeline<PlayerEntry>>(
        memory, [](const std::string& base) { return API::player("Steve").request(base)->url; },
        [](const Client& client, TaskRunner& tasks, auto completion) {
            return PlayerProvider(client, tasks).timeline(PlayerIntent{"Steve"}, {}, completion);
        },
        [](const Timeline<PlayerEntry>& timeline) {
            const PlayerEntry& entry = timeline.entries.at(0);
            if (entry.name != "Steve") {
                return "another answer";
            }
            return entry.profile ? "Steve with profile" : "Steve without profile";
        });
}

TEST(ProvidersOutOfMemory, AnswerAnEntryWithoutDataInsteadOfEndingTheProcess) {
    if (!addressSpaceCanBeLimited) {
        GTEST_SKIP() << "the sanitizers' reservations exceed any limit of the address space";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // With the memory it needs, the padded answer is read and shown; without, the task runs out
    // of memory while it reads it, and the entry shows what else arrived.
    EXPECT_EXIT(askTheServerProvider(Memory::asNeeded), ::testing::ExitedWithCode(0),
                "^one entry with status\n$");
    EXPECT_EXIT(askTheServerProvider(Memory::tooLittleForTheCache), ::testing::ExitedWithCode(0),
                "^one entry without status\n$");
    EXPECT_EXIT(askThePlayerProvider(Memory::asNeeded), ::testing::ExitedWithCode(0),
                "^Steve with profile\n$");
    EXPECT_EXIT(askThePlayerProvider(Memory::tooLittleForTheCache), ::testing::ExitedWithCode(0),
                "^Steve without profile\n$");
}

} // namespace
} // namespace tovrin::widgets
