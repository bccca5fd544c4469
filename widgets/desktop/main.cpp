// tovrin-widgets-desktop: the desktop host that `tovrin-widgets desktop` runs, with the network
// options that command was given, as they were given:
//
//   tovrin-widgets-desktop [--demo | --service URL] [--timeout SECONDS] show
//
// It reads the settings (the service, the game server, the default player) and names the
// placement file in its own environment, as every program does. It is a program of its own so
// that GTK is loaded by it alone.

#include "desktop_command.hpp"
#include "desktop_host.hpp"
#include "desktop_placements.hpp"
#include "tovrin/app/command_line.hpp"
#include "tovrin/app/settings.hpp"
#include "tovrin/app/standard_options.hpp"
#include "tovrin/build_settings.hpp"
#include "tovrin/widgets/play_control.hpp"
#include "tovrin/widgets/stop_signals.hpp"

#include <clocale>
#include <string>

namespace {

using namespace tovrin;

int show(const app::Invocation& invocation) {
    // The settings are read before the stop signals are blocked: while they are, the first one
    // only asks to stop, which a read that waited would never see.
    app::SettingOptions given;
    if (const auto service = invocation.value("--service")) {
        given.emplace(app::SettingKey::service, *service);
    }
    const app::Settings settings = app::Settings::load(given);
    settings.requireUsable();
    const host::DesktopOptions options{
        .placements = host::placementFile(),
        .gameLink = widgets::OpenTovrin::perform(settings.gameHost(), settings.gamePort()).url,
        .defaultPlayer = settings.player()};
    // Before any other thread starts, so that only its own reads the stop signals.
    const widgets::StopSignals signals;
    const host::ServiceChoice service = invocation.given("--demo")
                                            ? host::ServiceChoice::demo()
                                            : host::ServiceChoice::fromSettings(settings);
    return host::runDesktopHost(options, service, signals.token());
}

app::Program program() {
    return app::Program{
        .name = "tovrin-widgets-desktop",
        .version = std::string(build_settings::version),
        .summary =
            "The desktop host: shows the widgets placed with `tovrin-widgets desktop add` on "
            "the desktop. `tovrin-widgets desktop` starts it.",
        .options = {app::serviceOption("the community service's API base URL (the `service` "
                                       "setting unless given)"),
                    app::demoOption("use a demo service started in the host's process"),
                    app::timeoutOption()},
        .commands = {app::Command{
            .name = std::string(host::desktopHostCommand),
            .summary = "Show the placed widgets on the desktop, live, until SIGINT, SIGTERM or "
                       "SIGHUP.",
            .programOptions = {"--service", "--demo", "--timeout"},
            .run = show}},
        .prepare = app::prepareNetwork};
}

} // namespace

int main(int argc, char** argv) {
    // Texts of the string tables in the user's language; numbers keep the C locale's form.
    std::setlocale(LC_MESSAGES, "");
    return app::runCommandLine(program(), argc, argv);
}
