/*
 * Prints a widget's timeline as one status-bar line on standard output. The format is checked
 * first, and then the signal clock, the service and the widget are made in that order. Without
 * --follow one timeline is fetched and shown; with it, watch() is given the fetch, the same show
 * function and the clock.
 */
#include "bar_command.hpp"

#include "error_output.hpp"
#include "status_line.hpp"
#include "watch_loop.hpp"

#include <iostream>
#include <memory>

namespace tovrin::host {

int runBar(const WidgetOptions& options, const std::function<ServiceChoice()>& chooseService,
           const widgets::StopSignals& signals) {
    const auto format = barFormatNamed(options.format.value_or("text"));
    if (!format) {
        printError("--format takes waybar, i3blocks, polybar or text, not \"" + *options.format +
                   "\"");
        return 2;
    }
    // Signals are set up before the service starts any thread.
    std::unique_ptr<SignalClock> clock =
        options.follow ? std::make_unique<SignalClock>(signals.token()) : nullptr;
    const ServiceChoice service = chooseService();
    auto widget = HostedWidget::make(options.kind, options.name, service, options.gameLink);
    if (!widget) {
        printError(widget.error());
        return 2;
    }
    const auto show = [&](const HostedTimeline& timeline) {
        std::cout << formatted(statusLine(timeline.entry), *format) << std::flush;
        return std::cout ? 0 : 1;
    };
    // A clock exists only with --follow, so its absence selects the single run.
    if (!clock) {
        const auto timeline = widget->timeline(signals.token());
        return timeline ? show(*timeline) : signals.exitStatus();
    }
    return watch([&] { return widget->timeline(signals.token()); }, show, *clock);
}

} // namespace tovrin::host
