// tovrin-widgets-desktop: the desktop host that `tovrin-widgets desktop` runs, with the network
// options that command was given, as they were given:
//
//   tovrin-widgets-desktop [--demo | --service URL] [--timeout SECONDS] show
//
// It reads the settings (the service, the game server, the default player) and names the
// placement file in its own environment, as every program does. It is a program of its own so
// that GTK is loaded by it alone.

#include "desktop_host.hpp"
#include "desktop_identity.hpp"
#include "desktop_placements.hpp"
#include "tovrin/app/command_line.hpp"
#include "tovrin/app/settings.hpp"
#include "tovrin/app/standard_options.hpp"
#include "tovrin/build_settings.hpp"
#include "tovrin/widgets/play_control.hpp"
#include "tovrin/widgets/stop_signals.hpp"

#include <clocale>
#include <optional>
#include <string>

namespace {

using namespace tovrin;

int show(bool demo, const std::optional<std::string>& givenService) {
    // The settings are read before the stop signals are blocked: while they are, the first one
    // only asks to stop, which a read that waited would never see.
    app::SettingOptions given;
    if (givenService) {
        given.emplace(&app::setting::service, *givenService);
    }
    const app::Settings settings = app::Settings::load(given);
    settings.requireUsable();
    const host::DesktopOptions options{
        .placements = host::placementFile(),
        .gameLink = widgets::OpenTovrin::perform(settings.get(app::setting::gameHost),
                                                 settings.get(app::setting::gamePort))
                        .url,
        .defaultPlayer = settings.get(app::setting::player)};
    // Before any other thread starts, so that only its own reads the stop signals.
    const widgets::StopSignals signals;
    const host::ServiceChoice service =
        demo ? host::ServiceChoice::demo() : host::ServiceChoice::fromSettings(settings);
    return host::runDesktopHost(options, service, signals.token());
}

app::Program program() {
    const app::NetworkOptions& network = app::networkOptions();
    return app::Program{
        .name = "tovrin-widgets-desktop",
        .version = std::string(build_settings::version),
        .summary =
            "The desktop host: shows the widgets placed with `tovrin-widgets desktop add` on "
            "the desktop. `tovrin-widgets desktop` starts it.",
        .options = network.entries("the community service's API base URL (the `service` "
                                   "setting unless given)",
                                   "use a demo service started in the host's process"),
        .commands = {app::Command{.name = std::string(host::desktopHostCommand),
                                  .summary = "Show the placed widgets on the desktop, live, until "
                                             "SIGINT, SIGTERM or SIGHUP.",
                                  .programOptions = network.names(),
                                  .run = [](const app::Invocation& invocation) -> app::Action {
                                      return [demo = invocation.given(app::networkOptions().demo),
                                              service =
                                                  invocation.get(app::networkOptions().service)] {
                                          return show(demo, service);
                                      };
                                  }},
                     app::checkOptionsCommand()},
        .prepare = app::prepareNetwork};
}

} // namespace

int main(int argc, char** argv) {
    // Texts of the string tables in the user's language; numbers keep the C locale's form.
    std::setlocale(LC_MESSAGES, "");
    return app::runCommandLine(program(), argc, argv);
}
