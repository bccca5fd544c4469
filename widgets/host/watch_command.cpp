/*
 * Runs a widget continuously: checks the retry option, chooses the service, prepares the widget,
 * then gives the watch loop one callback to ask and one to draw. An invalid option or failed
 * preparation returns its status before the loop starts.
 */
#include "watch_command.hpp"

#include "error_output.hpp"
#include "render_command.hpp"
#include "watch_loop.hpp"

namespace tovrin::host {

int runWatch(const WidgetOptions& options, const std::function<ServiceChoice()>& chooseService,
             const widgets::StopSignals& signals) {
    const auto retry = firstRetry(options);
    if (!retry) {
        printError(retry.error());
        return 2;
    }
    SignalClock clock(signals.token());
    const ServiceChoice service = chooseService();
    auto prepared = prepareRender(options, service);
    if (!prepared) {
        return prepared.error();
    }
    // Both callbacks hold prepared by reference, so it must outlive the loop.
    return watch([&] { return prepared->widget.timeline(signals.token()); },
                 [&](const HostedTimeline& timeline) { return drawEntry(timeline, *prepared); },
                 clock, *retry);
}

} // namespace tovrin::host
