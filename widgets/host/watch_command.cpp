#include "watch_command.hpp"

#include "render_command.hpp"
#include "watch_loop.hpp"

namespace tovrin::host {

int runWatch(const WidgetOptions& options, const std::function<ServiceChoice()>& chooseService,
             const widgets::StopSignals& signals) {
    SignalClock clock(signals.token());
    const ServiceChoice service = chooseService();
    auto prepared = prepareRender(options, service);
    if (!prepared) {
        return prepared.error();
    }
    return watch([&] { return prepared->widget.timeline(signals.token()); },
                 [&](const HostedTimeline& timeline) { return drawEntry(timeline, *prepared); },
                 clock);
}

} // namespace tovrin::host
