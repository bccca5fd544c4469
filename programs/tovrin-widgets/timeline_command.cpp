/*
 * Runs the timeline command in two stages. timelineCommand turns the parsed command line into a
 * request and returns an action; running that action reads the settings, then sets up the stop
 * signals, then calls timeline, and that order must hold. There std::visit turns the kind's name
 * into a type, so that fetching and printing are compiled for each kind that has a timeline. A
 * refused request ends with status 2 before a service is chosen, and a stop ends with the status
 * the signals give.
 */
#include "timeline_command.hpp"

#include "command_inputs.hpp"
#include "error_output.hpp"
#include "timeline_printer.hpp"
#include "tovrin/app/standard_options.hpp"
#include "tovrin/display_text.hpp"
#include "widget_kinds.hpp"

#include <iostream>
#include <optional>
#include <string>

namespace tovrin::host {

namespace {

/// Asks the kind's provider for its timeline and prints it whole, after the heading, once it has
/// arrived; prints nothing when `signals` stopped it first.
template <TimelineKind Kind>
int printAnsweredTimeline(const KindContext& context, bool asJSON,
                          const widgets::StopSignals& signals) {
    const std::string& baseURL = context.client->baseURL();
    const auto timeline = Kind::timeline(context, signals.token(), app::waitingPatience());
    // An empty result is taken as a stop, so the status comes from the signals and no error is
    // printed.
    if (!timeline) {
        return signals.exitStatus();
    }
    if (asJSON) {
        // The document is built whole before anything is written, so a failure leaves standard
        // output empty.
        const auto document = timelineJSON<Kind>(*timeline, baseURL);
        if (!document) {
            printError("the timeline cannot be written as JSON");
            return 1;
        }
        std::cout << *document << '\n';
        return 0;
    }
    std::cout << "Timeline of the \"" << Kind::name << "\" widget (" << displayText(baseURL)
              << ")\n";
    // With reloadAfter at 12:15 and an interval of 900 seconds the printer is given 12:00, an
    // instant worked back from the timeline and not read from the clock.
    printTimeline<Kind>(std::cout, *timeline,
                        timeline->reloadAfter - Seconds{Kind::reloadInterval});
    return 0;
}

/// What `timeline` was asked.
struct TimelineRequest {
    std::string kind;
    std::optional<std::string> name;
    bool asJSON;
};

int timeline(const TimelineRequest& request, const NetworkChoice& network,
             const app::Settings& settings, const widgets::StopSignals& signals) {
    const std::string& name = request.kind;
    const auto refused = [&](std::string problem) {
        printError(problem + "; kinds with a timeline: " + timelineKindNames());
        return 2;
    };
    const auto kind = kindNamed(name);
    if (!kind) {
        return refused("no widget of kind \"" + name + "\"");
    }
    return std::visit(
        [&]<class Kind>(std::type_identity<Kind>) {
            // std::visit needs the same return type from every branch, here int. The constexpr
            // test keeps printAnsweredTimeline from being instantiated for a kind without a
            // timeline.
            if constexpr (!Kind::hasTimeline) {
                return refused("the widget \"" + name + "\" has no timeline");
            } else {
                if (!Kind::configuration && request.name) {
                    printError("--name configures the player widget only");
                    return 2;
                }
                const ServiceChoice service = chooseService(network, settings);
                widgets::TaskRunner tasks;
                // Declared last and so destroyed first, while the service and the task runner it
                // was built from still exist.
                const KindContext context{
                    service.client(), tasks, HttpSession::shared(),
                    playerName(request.kind, request.name, settings).value_or(""),
                    gameLink(settings)};
                return printAnsweredTimeline<Kind>(context, request.asJSON, signals);
            }
        },
        *kind);
}

} // namespace

app::Action timelineCommand(const app::Invocation& invocation) {
    return [request = TimelineRequest{.kind = invocation.words().at(0),
                                      .name = invocation.get(nameOption()),
                                      .asJSON = invocation.given(jsonFlag())},
            network = NetworkChoice::of(invocation)] {
        // The settings are read before the two signals are blocked (see withStopSignals).
        const app::Settings settings = settingsOf(network.service);
        // Before any other thread starts, so that only its own reads the two signals.
        const widgets::StopSignals signals;
        return timeline(request, network, settings, signals);
    };
}

} // namespace tovrin::host
