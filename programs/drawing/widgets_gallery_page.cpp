// The gallery's pages of the widgets: each widget in every family it is offered in, with the data
// of a timeline from the demo service and in the states without data.
#include "gallery.hpp"
#include "timeline_printer.hpp"
#include "tovrin/api_client.hpp"
#include "tovrin/credentials.hpp"
#include "tovrin/response_cache.hpp"
#include "tovrin/widgets/play_control.hpp"
#include "tovrin/widgets/widget_canvas.hpp"
#include "tovrin/widgets/widget_content.hpp"

#include <future>
#include <sstream>

namespace tovrin::host {
namespace {

using widgets::WidgetFamily;

std::shared_ptr<const APIClient> galleryClient(const GalleryResources& resources) {
    // The gallery's own demo service: no stored token is read.
    return std::make_shared<const APIClient>(resources.serviceBase, HttpSession::shared(),
                                             std::make_shared<Credentials>(),
                                             ResponseCache::shared());
}

template <class Entry, class Ask>
widgets::Timeline<Entry> awaitTimeline(Ask&& ask) {
    std::promise<widgets::Timeline<Entry>> answer;
    ask([&](widgets::Timeline<Entry> timeline) { answer.set_value(std::move(timeline)); }).wait();
    return answer.get_future().get();
}

template <class Entry>
std::string described(const Entry& entry, double reloadInterval) {
    std::ostringstream text;
    const Instant reload = entry.date + Seconds{reloadInterval};
    printTimeline(text, widgets::Timeline<Entry>{{entry}, reload}, entry.date);
    return text.str();
}

/// One sample per family of `entry`, named `<state>-<family>`.
template <class Entry, class Content>
void addFamilies(std::vector<GallerySample>& samples, const std::vector<WidgetFamily>& families,
                 const std::string& state, const std::string& caption, const Entry& entry,
                 double reloadInterval, Content content) {
    for (const WidgetFamily family : families) {
        GallerySample sample{state + "-" + std::string(widgets::familyName(family)),
                             caption + ", " + std::string(widgets::familyName(family)),
                             content(entry, family), widgets::canvasOf(family).size};
        sample.family = family;
        sample.details = described(entry, reloadInterval);
        samples.push_back(std::move(sample));
    }
}

} // namespace

GalleryPage serverWidgetGalleryPage(const GalleryResources& resources) {
    widgets::TaskRunner tasks;
    const widgets::ServerProvider provider(galleryClient(resources), tasks);
    const auto live = awaitTimeline<widgets::ServerEntry>(
        [&](auto completion) { return provider.getTimeline({}, completion); });
    const widgets::ServerEntry answered = live.entries.front();
    const auto& families = widgets::ServerWidget::descriptor().families;
    constexpr double interval = widgets::ServerProvider::reloadInterval;
    const auto content = [](const widgets::ServerEntry& entry, WidgetFamily family) {
        return widgets::ServerWidget::content(entry, family);
    };

    std::vector<GallerySample> samples;
    addFamilies(samples, families, "live", "The demo service's status", answered, interval,
                content);
    if (answered.status) {
        widgets::ServerEntry empty = answered;
        empty.status->online = 0;
        empty.status->version.reset();
        addFamilies(samples, families, "empty",
                    "Reachable with 0 online, no version: green dot, gauge at 0", empty, interval,
                    content);
        widgets::ServerEntry crowded = answered;
        crowded.status->online = 12345;
        crowded.status->maxPlayers = 1;
        addFamilies(samples, families, "five-digits",
                    "12345 online of 1 slot: the count shrinks, the gauge is full", crowded,
                    interval, content);
    }
    addFamilies(samples, families, "no-data", "No status (loading or failed): a dash, grey dot",
                provider.placeholder({}), interval, content);
    return {"server", "Server widget (\"Tovrin online\")", std::move(samples)};
}

GalleryPage playerWidgetGalleryPage(const GalleryResources& resources) {
    widgets::TaskRunner tasks;
    const widgets::PlayerProvider provider(galleryClient(resources), tasks);
    const auto timelineOf = [&](std::string name) {
        return awaitTimeline<widgets::PlayerEntry>([&](auto completion) {
                   return provider.timeline({std::move(name)}, {}, completion);
               })
            .entries.front();
    };
    const auto& families = widgets::PlayerWidget::descriptor().families;
    constexpr double interval = widgets::PlayerProvider::reloadInterval;
    const auto content = [](const widgets::PlayerEntry& entry, WidgetFamily family) {
        return widgets::PlayerWidget::content(entry, family);
    };

    std::vector<GallerySample> samples;
    const widgets::PlayerEntry steve = timelineOf("Steve");
    addFamilies(samples, families, "steve", "Steve from the demo service, with his head", steve,
                interval, content);
    widgets::PlayerEntry headless = steve;
    headless.head.reset();
    headless.name = "Lord_Mustachio_The_Third";
    if (headless.profile) {
        headless.profile->ranked.place.reset();
    }
    addFamilies(samples, families, "long-name",
                "A long name without a head or a place: one line, cut", headless, interval,
                content);
    addFamilies(samples, families, "unknown", "A player the service does not know: no profile",
                timelineOf("Nobody"), interval, content);
    addFamilies(samples, families, "placeholder", "The placeholder: Steve, nothing else",
                provider.placeholder({}), interval, content);
    addFamilies(samples, families, "unconfigured", "No player configured: the edit prompt",
                timelineOf("  "), interval, content);
    return {"player", "Player widget (\"Player\")", std::move(samples)};
}

GalleryPage playControlGalleryPage(const GalleryResources&) {
    GallerySample sample{
        "control", "The control's button; pressing it opens " + widgets::OpenTovrin::perform().url,
        widgets::PlayControl::content(), widgets::canvasOf(WidgetFamily::control).size};
    sample.family = WidgetFamily::control;
    return {"play", "Play control (\"Play Tovrin\")", {std::move(sample)}};
}

} // namespace tovrin::host
