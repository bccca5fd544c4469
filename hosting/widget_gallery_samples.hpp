#pragma once

// For the kinds' gallery pages: samples of a widget in every family it is offered in, with the
// data of a timeline from the gallery's demo service.

#include "gallery.hpp"
#include "kinds/widget_kind.hpp"
#include "timeline_printer.hpp"
#include "tovrin/widgets/widget_canvas.hpp"

#include <future>
#include <sstream>

namespace tovrin::host {

/// A client of the gallery's own demo service: no stored token is read.
std::shared_ptr<const APIClient> galleryClient(const GalleryResources& resources);

/// The timeline that `ask` (which hands the provider the completion) answers, waited for.
template <class Entry, class Ask>
widgets::Timeline<Entry> awaitTimeline(Ask&& ask) {
    std::promise<widgets::Timeline<Entry>> answer;
    ask([&](widgets::Timeline<Entry> timeline) { answer.set_value(std::move(timeline)); }).wait();
    return answer.get_future().get();
}

/// One sample of `entry` per family of the kind, named `<state>-<family>`, with the entry's
/// timeline as `timeline` prints it beside.
template <TimelineKind Kind>
void addFamilies(std::vector<GallerySample>& samples, const std::string& state,
                 const std::string& caption, const typename Kind::Entry& entry) {
    std::ostringstream details;
    const Instant reload = entry.date + Seconds{Kind::reloadInterval};
    printTimeline<Kind>(details, {{entry}, reload}, entry.date);
    for (const widgets::WidgetFamily family : Kind::descriptor().families) {
        GallerySample sample{state + "-" + std::string(widgets::familyName(family)),
                             caption + ", " + std::string(widgets::familyName(family)),
                             Kind::content(entry, family), widgets::canvasOf(family).size};
        sample.family = family;
        sample.details = details.str();
        samples.push_back(std::move(sample));
    }
}

} // namespace tovrin::host
