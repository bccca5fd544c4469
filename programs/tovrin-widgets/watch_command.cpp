#include "watch_command.hpp"

#include "error_output.hpp"
#include "render_command.hpp"
#include "tovrin/app/redrawn_screen.hpp"
#include "watch_loop.hpp"

#include <iostream>
#include <optional>
#include <unistd.h>

namespace tovrin::host {

int runWatch(const WidgetOptions& options, const std::function<ServiceChoice()>& chooseService,
             const widgets::StopSignals& signals) {
    SignalClock clock(signals.token());
    const ServiceChoice service = chooseService();
    auto prepared = prepareRender(options, service);
    if (!prepared) {
        printError(prepared.error().message);
        return prepared.error().exitStatus;
    }
    // On a terminal each drawing replaces the last; the screen is given back however this returns
    // (the end of the watch, a stop by a stop signal, an error thrown).
    std::optional<app::RedrawnScreen> screen;
    TerminalOutput terminal = appendToStandardOutput;
    if (!prepared->target.output && app::RedrawnScreen::possible(STDOUT_FILENO)) {
        screen.emplace(std::cout);
        terminal = [&](std::string_view drawing) { screen->show(drawing); };
    }
    return watch(
        [&] { return prepared->widget.timeline(signals.token()); },
        [&](const HostedTimeline& timeline) { return drawEntry(timeline, *prepared, terminal); },
        clock, firstRetry(options));
}

} // namespace tovrin::host
