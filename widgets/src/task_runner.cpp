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
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(mutex_);
    // Tasks that have ended are joined here, so the list stays short in a long-running host.
    std::erase_if(running_, [](const Running& entry) { return entry.finished->load(); });
    auto& entry = running_.emplace_back(
        finished, std::jthread([task = std::move(task), finished](std::stop_token stop) {
            task(stop);
            finished->store(true);
            finished->notify_all();
        }));
    return TaskHandle(entry.thread.get_stop_source(), finished);
}

} // namespace tovrin::widgets
