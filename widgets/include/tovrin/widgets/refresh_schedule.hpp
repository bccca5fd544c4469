#pragma once

#include "tovrin/instant.hpp"
#include "tovrin/widgets/player_widget.hpp"
#include "tovrin/widgets/server_widget.hpp"

#include <functional>
#include <optional>

#pragma GCC visibility push(default)

namespace tovrin::widgets {

/// When a host asks a widget's provider for its next timeline. The provider's reload date stands;
/// but while its entries hold no answer from the service, or only the response cache's copy, the
/// host asks sooner: `firstRetry` after such a timeline, then each time twice as long after the
/// last, never later than the reload date. A fresh answer, whatever it says (a game server that is
/// offline, a player the service does not know), is the provider's to show until its reload date,
/// and starts the back-off over.
class RefreshSchedule {
public:
    static constexpr Seconds defaultFirstRetry{15};
    using Clock = std::function<Instant()>;

    /// `clock` says when each timeline arrived.
    explicit RefreshSchedule(Seconds firstRetry = defaultFirstRetry, Clock clock = tovrin::now);

    /// Takes note of a timeline that has just arrived (`retry`: its entry wants a fresh answer
    /// soon, see wantsRetry) and says when to ask for the next one: nothing for a timeline that
    /// never reloads (`reloadAfter` absent).
    std::optional<Instant> next(bool retry, std::optional<Instant> reloadAfter);

    /// How long after the next timeline that wants a retry the host would ask again.
    Seconds retryDelay() const { return delay_; }

private:
    Seconds firstRetry_;
    Clock clock_;
    Seconds delay_;
};

/// Whether the entry's provider asked the service and has no fresh answer to show: the request
/// failed, or the response cache answered for it.
bool wantsRetry(const ServerEntry& entry);
/// As for the server widget; an entry without a configured player asked nothing and wants none.
bool wantsRetry(const PlayerEntry& entry);

} // namespace tovrin::widgets

#pragma GCC visibility pop
