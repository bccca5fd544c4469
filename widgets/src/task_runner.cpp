#include "tovrin/widgets/task_runner.hpp"

namespace tovrin::widgets {

TaskRunner::~TaskRunner() {
    std::list<Running> running;
    {
        std::lock_guard lock(mutex_);
        running.swap(running_);
    }
    // Each jthread is asked to stop and joined as the list goes.
}

TaskHandle TaskRunner::start(Task task) {
    auto state = std::make_shared<TaskState>();
    std::lock_guard lock(mutex_);
    // Tasks that have ended are joined here, so the list stays short in a long-running host.
    std::erase_if(running_, [](const Running& entry) { return entry.state->finished.load(); });
    auto& entry = running_.emplace_back(
        state, std::jthread([task = std::move(task), state](std::stop_token stop) {
            try {
                task(stop);
            } catch (...) {
                // Taking the exception allocates nothing, so even std::bad_alloc is kept.
                state->failure = std::current_exception();
            }
            state->finished.store(true);
            state->finished.notify_all();
        }));
    return TaskHandle(entry.thread.get_stop_source(), state);
}

} // namespace tovrin::widgets
