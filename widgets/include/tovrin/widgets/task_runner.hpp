#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

namespace tovrin::widgets {

/// A started task: the host can cancel it and wait for it.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::stop_source stop, std::shared_ptr<std::atomic<bool>> finished)
        : stop_(std::move(stop)), finished_(std::move(finished)) {}

    /// Asks the task to stop; a request it is sending ends as cancelled.
    void cancel() { stop_.request_stop(); }
    /// Blocks until the task has returned.
    void wait() const {
        if (finished_) {
            finished_->wait(false);
        }
    }
    bool finished() const { return !finished_ || finished_->load(); }

private:
    std::stop_source stop_;
    std::shared_ptr<std::atomic<bool>> finished_;
};

/// Runs the providers' tasks, each on a thread of its own. Destroying the runner cancels every task
/// that is still running and waits for it.
class TaskRunner {
public:
    using Task = std::function<void(std::stop_token)>;

    TaskRunner() = default;
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;
    ~TaskRunner();

    TaskHandle start(Task task);

private:
    struct Running {
        std::shared_ptr<std::atomic<bool>> finished;
        std::jthread thread;
    };
    std::mutex mutex_;
    std::list<Running> running_;
};

} // namespace tovrin::widgets
