/*
 * Turns the player provider's completion callback into a blocking call. Both functions build a
 * provider for just the one call, from the context's client, task runner and picture session.
 */
#include "kinds/player/player_kind.hpp"

#include "hosted_widget.hpp"

namespace tovrin::host {

PlayerKind::Entry PlayerKind::placeholder(const KindContext& context) {
    // The configured name is not passed on, so the placeholder does not depend on it.
    return widgets::PlayerProvider(context.client, context.tasks, context.pictures).placeholder({});
}

std::optional<widgets::Timeline<PlayerKind::Entry>>
PlayerKind::timeline(const KindContext& context, std::stop_token stop,
                     std::optional<std::chrono::milliseconds> patience) {
    const widgets::PlayerProvider provider(context.client, context.tasks, context.pictures);
    const widgets::PlayerIntent intent{context.name};
    // The client is dereferenced for the address the waiting notice names, so it must not be null
    // here.
    return awaitAnswer<widgets::Timeline<Entry>>(
        [&](auto completion) { return provider.timeline(intent, {}, completion); }, stop,
        patience, context.client->baseURL());
}

} // namespace tovrin::host
