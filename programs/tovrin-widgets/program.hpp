#pragma once

#include "service_choice.hpp"
#include "tovrin/app/command_line.hpp"
#include "tovrin/app/settings.hpp"
#include "tovrin/widgets/stop_signals.hpp"
#include "widget_options.hpp"

#include <functional>

namespace tovrin::host {

/// How the drawing commands (render, watch, gallery) run. tovrin-widgets asks render's provider
/// itself and hands the entry to tovrin-widgets-render, which draws without the network stack;
/// it hands watch and gallery, which draw again and again from the network, to
/// tovrin-widgets-draw, which links both. Its other commands never load the drawing stack.
struct Drawing {
    using Runner = std::function<int(const app::Invocation&)>;
    Runner render;
    Runner watch;
    Runner gallery;
};

/// The command table of tovrin-widgets, whose drawing commands run as `drawing` says.
app::Program program(const Drawing& drawing);

/// The settings, with --service as an option; throws SettingsError when one cannot be used.
app::Settings settingsOf(const app::Invocation& invocation);

/// What the widget commands were asked, with the settings' player and game server.
WidgetOptions widgetOptions(const app::Invocation& invocation, const app::Settings& settings);

/// The service the options choose: the demo service (--demo), or the settings' service.
ServiceChoice chooseService(const app::Invocation& invocation, const app::Settings& settings);

/// Runs a widget command that waits for the service with StopSignals, so that the stop signals
/// cancel what it waits for: `run(options, chooseService, signals)`.
template <auto run>
int withStopSignals(const app::Invocation& invocation) {
    // The settings are read before the stop signals are blocked: while they are, the first one
    // only asks to stop, which a read that waited would never see.
    const app::Settings settings = settingsOf(invocation);
    const WidgetOptions options = widgetOptions(invocation, settings);
    // Before any other thread starts, so that only its own reads the stop signals.
    const widgets::StopSignals signals;
    return run(
        options, [&] { return chooseService(invocation, settings); }, signals);
}

} // namespace tovrin::host
