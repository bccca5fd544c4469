#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#pragma GCC visibility push(default)

namespace tovrin::widgets {

/// How a started task stands: whether it has returned, and what it threw if it did.
struct TaskState {
    std::atomic<bool> finished{false};
    /// Written before `finished` is set.
    std::exception_ptr failure;
};

/// A started task: the host can cancel it and wait for it.
class TaskHandle {
public:
    TaskHandle() = default;
    TaskHandle(std::stop_source stop, std::shared_ptr<const TaskState> state)
        : stop_(std::move(stop)), state_(std::move(state)) {}

    /// Asks the task to stop; a request it is sending ends as cancelled.
    void cancel() { stop_.request_stop(); }
    /// Blocks until the task has returned.
    void wait() const {
        if (state_) {
            state_->finished.wait(false);
        }
    }
    bool finished() const { return !state_ || state_->finished.load(); }
    /// The exception that ended the task, once it has finished; null when it returned normally.
    std::exception_ptr failure() const { return finished() && state_ ? state_->failure : nullptr; }

private:
    std::stop_source stop_;
    std::shared_ptr<const TaskState> state_;
};

/// Runs the providers' tasks, each on a thread of its own. A task that throws (std::bad_alloc
/// included) ends, and its handle holds the exception: no task can end the process. Destroying the
/// runner cancels every task that is still running and waits for it.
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
        std::shared_ptr<TaskState> state;
        std::jthread thread;
    };
    std::mutex mutex_;
    std::list<Running> running_;
};

} // namespace tovrin::widgets

#pragma GCC visibility pop
