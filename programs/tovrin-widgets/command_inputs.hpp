#pragma once

#include "service_choice.hpp"
#include "tovrin/app/command_line.hpp"
#include "tovrin/app/settings.hpp"
#include "tovrin/widgets/stop_signals.hpp"
#include "widget_options.hpp"

#include <optional>
#include <string>

// What the commands of tovrin-widgets run with: the service and settings their command line
// chooses, and the widget options it gives.
namespace tovrin::host {

/// --json of the widget commands: their answer as JSON.
const app::Flag& jsonFlag();

/// The service the network options ask for: the demo service, or --service over the settings'.
struct NetworkChoice {
    bool demo = false;
    std::optional<std::string> service;

    static NetworkChoice of(const app::Invocation& invocation);
};

/// The settings, with `service` (--service) as an option; throws SettingsError when one cannot
/// be used.
app::Settings settingsOf(const std::optional<std::string>& service);

/// The service the options choose: the demo service (--demo), or the settings' service.
ServiceChoice chooseService(const NetworkChoice& network, const app::Settings& settings);

/// The configuration of a kind configured by a name (the player widget): --name, else the
/// `player` setting.
std::optional<std::string> playerName(const std::string& kind,
                                      const std::optional<std::string>& name,
                                      const app::Settings& settings);

/// The link the play control opens, to the game server of the settings.
std::string gameLink(const app::Settings& settings);

/// What render reads of its command line; watch reads --retry-after too, bar its own options.
WidgetOptions drawingOptions(const app::Invocation& invocation);
WidgetOptions watchingOptions(const app::Invocation& invocation);
WidgetOptions barOptions(const app::Invocation& invocation);

/// The settings' player (when --name is not given) and game link, completing what a widget
/// command was asked.
void completeFromSettings(WidgetOptions& options, const app::Settings& settings);

/// Runs a widget command that waits for the service with StopSignals, so that the stop signals
/// cancel what it waits for: `run(options, chooseService, signals)`, with the options `read`
/// reads.
template <auto read, auto run>
app::Action withStopSignals(const app::Invocation& invocation) {
    return [options = read(invocation), network = NetworkChoice::of(invocation)]() mutable {
        // The settings are read before the stop signals are blocked: while they are, the first
        // one only asks to stop, which a read that waited would never see.
        const app::Settings settings = settingsOf(network.service);
        completeFromSettings(options, settings);
        // Before any other thread starts, so that only its own reads the stop signals.
        const widgets::StopSignals signals;
        return run(
            options, [&] { return chooseService(network, settings); }, signals);
    };
}

} // namespace tovrin::host
