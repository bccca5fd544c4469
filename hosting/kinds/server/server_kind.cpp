/*
 * Connects the server widget's provider to the host: placeholder returns its entry directly, while
 * timeline blocks in awaitAnswer until the provider's task has ended.
 */
#include "kinds/server/server_kind.hpp"

#include "hosted_widget.hpp"

namespace tovrin::host {

ServerKind::Entry ServerKind::placeholder(const KindContext& context) {
    return widgets::ServerProvider(context.client, context.tasks).placeholder({});
}

std::optional<widgets::Timeline<ServerKind::Entry>>
ServerKind::timeline(const KindContext& context, std::stop_token stop,
                     std::optional<std::chrono::milliseconds> patience) {
    const widgets::ServerProvider provider(context.client, context.tasks);
    // The waiting notice names the client's base URL, so the client must not be null here.
    return awaitAnswer<widgets::Timeline<Entry>>(
        [&](auto completion) { return provider.getTimeline({}, completion); }, stop, patience,
        context.client->baseURL());
}

} // namespace tovrin::host
