#pragma once

#include "tovrin/demo/demo_service.hpp"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>

namespace tovrin::testing {

/// Lets a test wait until a demo service has received requests, instead of polling its counters:
/// the service tells it of each request before answering.
class RequestWatch {
public:
    explicit RequestWatch(demo::DemoService& service) : service_(service) {
        // Shared with the observer, which may still run on a serving thread as the watch goes.
        service_.observe([seen = seen_](const demo::RecordedRequest&) {
            {
                const std::lock_guard lock(seen->mutex);
                ++seen->count;
            }
            seen->changed.notify_all();
        });
    }
    ~RequestWatch() { service_.observe({}); }
    RequestWatch(const RequestWatch&) = delete;
    RequestWatch& operator=(const RequestWatch&) = delete;

    /// True once `count` requests have arrived since the watch began; false only when they have
    /// not after a minute, which guards against a hang and nothing else.
    bool waitFor(std::size_t count) const {
        std::unique_lock lock(seen_->mutex);
        return seen_->changed.wait_for(lock, std::chrono::minutes{1},
                                       [&] { return seen_->count >= count; });
    }

private:
    struct Seen {
        std::mutex mutex;
        std::condition_variable changed;
        std::size_t count = 0;
    };
    demo::DemoService& service_;
    std::shared_ptr<Seen> seen_ = std::make_shared<Seen>();
};

} // namespace tovrin::testing
