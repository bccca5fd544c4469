#include "watch_command.hpp"

#include "render_command.hpp"
#include "watch_loop.hpp"

#include <iostream>

namespace tovrin::host {

int runWatch(const WidgetOptions& options, const std::function<ServiceChoice()>& chooseService) {
    SignalClock clock;
    const ServiceChoice service = chooseService();
    auto prepared = prepareRender(options, service);
    if (!prepared) {
        return prepared.error();
    }
    return watch([&] { return prepared->widget.timeline(); },
                 [&](const HostedTimeline& timeline) { return drawEntry(timeline, *prepared); },
                 clock);
}

} // namespace tovrin::host
