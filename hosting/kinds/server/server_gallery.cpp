/*
 * Builds the server widget's page from one answer of the provider and from its placeholder. The
 * extreme counts are written into copies of that answer, so they do not depend on how many players
 * the service reports.
 */
#include "kinds/server/server_kind.hpp"
#include "widget_gallery_samples.hpp"

namespace tovrin::host {

GalleryPage ServerKind::galleryPage(const GalleryResources& resources) {
    widgets::TaskRunner tasks;
    const widgets::ServerProvider provider(galleryClient(resources), tasks);
    const auto live =
        awaitTimeline<Entry>([&](auto completion) { return provider.getTimeline({}, completion); });
    const Entry answered = live.entries.front();

    std::vector<GallerySample> samples;
    addFamilies<ServerKind>(samples, "live", "The demo service's status", answered);
    // Without a status there is nothing to edit, so both edited samples are left out and the page
    // holds only the live and no-data ones.
    if (answered.status) {
        Entry empty = answered;
        empty.status->online = 0;
        empty.status->version.reset();
        addFamilies<ServerKind>(
            samples, "empty", "Reachable with 0 online, no version: green dot, gauge at 0", empty);
        Entry crowded = answered;
        crowded.status->online = 12345;
        crowded.status->maxPlayers = 1;
        addFamilies<ServerKind>(samples, "five-digits",
                                "12345 online of 1 slot: the count shrinks, the gauge is full",
                                crowded);
    }
    addFamilies<ServerKind>(samples, "no-data", "No status (loading or failed): a dash, grey dot",
                            provider.placeholder({}));
    return {std::string(name), "Server widget (\"Tovrin online\")", std::move(samples)};
}

} // namespace tovrin::host
