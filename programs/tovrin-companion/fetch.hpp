#pragma once

#include "main_loop.hpp"
#include "tovrin/api_error.hpp"
#include "tovrin/ui/phase.hpp"

#include <expected>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <utility>

namespace tovrin::companion {

/// One piece of a screen's data fetched from the service: the work runs on a thread of its own,
/// never on the main loop's, and its outcome is handed back to the main loop, where `phase()`
/// changes and `changed` runs. Made, used and destroyed on the main loop's thread; destroying it
/// cancels the work and waits for its thread, and an outcome already handed on finds nobody.
template <class Value>
class Fetch {
public:
    using Work = std::function<std::expected<Value, APIError>(std::stop_token)>;

    /// Starts the work at once.
    Fetch(Work work, std::function<void()> changed)
        : work_(std::move(work)), changed_(std::move(changed)) {
        start();
    }
    ~Fetch() {
        alive_.reset();
        thread_ = {};
    }
    Fetch(const Fetch&) = delete;
    Fetch& operator=(const Fetch&) = delete;

    /// Loading again: the phase is `loading` until the new outcome arrives; work still running is
    /// cancelled and its outcome dropped.
    void start() {
        phase_ = ui::Phase<Value>::loading();
        const unsigned generation = ++generation_;
        thread_ = std::jthread(
            [work = work_, self = std::weak_ptr(alive_), generation](std::stop_token stop) {
                auto outcome = work(stop);
                if (stop.stop_requested()) {
                    return;
                }
                gtk_support::onMainLoop([self, generation, outcome = std::move(outcome)]() mutable {
                    if (const auto fetch = self.lock()) {
                        (*fetch)->arrived(generation, std::move(outcome));
                    }
                });
            });
    }

    /// Loading other data from now on.
    void start(Work work) {
        work_ = std::move(work);
        start();
    }

    const ui::Phase<Value>& phase() const { return phase_; }

private:
    void arrived(unsigned generation, std::expected<Value, APIError> outcome) {
        if (generation != generation_) {
            return; // an earlier start's, handed on before it was cancelled
        }
        phase_ = outcome ? ui::Phase<Value>::loaded(std::move(*outcome))
                         : ui::Phase<Value>::failed(std::move(outcome.error()));
        changed_();
    }

    Work work_;
    std::function<void()> changed_;
    ui::Phase<Value> phase_ = ui::Phase<Value>::loading();
    unsigned generation_ = 0;
    std::shared_ptr<Fetch*> alive_ = std::make_shared<Fetch*>(this);
    std::jthread thread_;
};

/// The word a report uses for a phase.
template <class Value>
const char* phaseName(const ui::Phase<Value>& phase) {
    switch (phase.state().index()) {
    case 0:
        return "loading";
    case 1:
        return "loaded";
    default:
        return "failed";
    }
}

} // namespace tovrin::companion
