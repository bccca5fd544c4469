/*
 * Builds the player widget's page from the provider's own answers. Each timeline is waited for in
 * turn and its first entry goes to addFamilies, which adds to one shared list of samples. The
 * long-name state is edited into a copy of an answer instead of being asked for.
 */
#include "kinds/player/player_kind.hpp"
#include "widget_gallery_samples.hpp"

namespace tovrin::host {

GalleryPage PlayerKind::galleryPage(const GalleryResources& resources) {
    widgets::TaskRunner tasks;
    const widgets::PlayerProvider provider(galleryClient(resources), tasks);
    const auto timelineOf = [&](std::string player) {
        return awaitTimeline<Entry>([&](auto completion) {
                   return provider.timeline({std::move(player)}, {}, completion);
               })
            .entries.front();
    };

    std::vector<GallerySample> samples;
    const Entry steve = timelineOf("Steve");
    addFamilies<PlayerKind>(samples, "steve", "Steve from the demo service, with his head", steve);
    Entry headless = steve;
    headless.head.reset();
    headless.name = "Lord_Mustachio_The_Third";
    // Without a profile there is no place to clear, and the sample is still added.
    if (headless.profile) {
        headless.profile->ranked.place.reset();
    }
    addFamilies<PlayerKind>(samples, "long-name",
                            "A long name without a head or a place: one line, cut", headless);
    addFamilies<PlayerKind>(samples, "unknown", "A player the service does not know: no profile",
                            timelineOf("Nobody"));
    addFamilies<PlayerKind>(samples, "placeholder", "The placeholder: Steve, nothing else",
                            provider.placeholder({}));
    // The name here is two spaces, not an empty string, so the sample also covers a blank name.
    addFamilies<PlayerKind>(samples, "unconfigured", "No player configured: the edit prompt",
                            timelineOf("  "));
    return {std::string(name), "Player widget (\"Player\")", std::move(samples)};
}

} // namespace tovrin::host
