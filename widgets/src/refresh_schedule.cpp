/*
 * Decides when to ask again: at the reload date after a fresh answer, or sooner, with growing
 * delays, while the answer is missing or came from the cache. The delay is kept between calls
 * until a call without retry resets it.
 */
#include "tovrin/widgets/refresh_schedule.hpp"

namespace tovrin::widgets {

namespace {

bool isFresh(const std::optional<AnswerOrigin>& origin) {
    return origin && !origin->isCached();
}

} // namespace

RefreshSchedule::RefreshSchedule(Seconds firstRetry, Clock clock)
    : firstRetry_(firstRetry), clock_(std::move(clock)), delay_(firstRetry) {}

std::optional<Instant> RefreshSchedule::next(bool retry, std::optional<Instant> reloadAfter) {
    if (!retry) {
        delay_ = firstRetry_;
        return reloadAfter;
    }
    const Instant retryAt = clock_() + delay_;
    if (reloadAfter && retryAt >= *reloadAfter) {
        return *reloadAfter; // the back-off has reached the reload interval: it grows no more
    }
    // A first retry of 5 s gives waits of 5, 10 and 20 s.
    delay_ *= 2;
    return retryAt;
}

bool wantsRetry(const ServerEntry& entry) {
    return !isFresh(entry.origin);
}

bool wantsRetry(const PlayerEntry& entry) {
    return !entry.name.empty() && !isFresh(entry.origin);
}

} // namespace tovrin::widgets
