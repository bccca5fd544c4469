// tovrin-companion: the companion window that the tovrinmc:// links open, one per session.
//
//   tovrin-companion [--demo | --service URL] [--timeout SECONDS] [--scheme light|dark] home
//   tovrin-companion [...] player NAME
//   tovrin-companion [...] notice TEXT

#include "companion_window.hpp"
#include "tovrin/app/command_line.hpp"
#include "tovrin/app/settings.hpp"
#include "tovrin/app/standard_options.hpp"
#include "tovrin/build_settings.hpp"

#include <clocale>
#include <string>

namespace {

using namespace tovrin;

companion::Request requestOf(const app::Invocation& invocation, companion::ScreenKind screen) {
    companion::Request request{.screen = screen,
                               .subject =
                                   invocation.words().empty() ? "" : invocation.words().front(),
                               .service = std::nullopt,
                               .demo = invocation.given("--demo"),
                               .scheme = invocation.value("--scheme")};
    if (!request.demo) {
        // The settings are read here, in the caller's environment, and the window is handed
        // the service they name.
        const app::Settings settings = app::Settings::load(app::settingOptionsOf(invocation));
        settings.requireUsable();
        if (!settings.isBuildService()) {
            request.service = settings.get(app::setting::service);
        }
    }
    return request;
}

app::Command screenCommand(std::string name, companion::ScreenKind screen, std::string summary,
                           std::string words, std::string takes) {
    const bool takesWord = !words.empty();
    return app::Command{.name = std::move(name),
                        .summary = std::move(summary),
                        .words = std::move(words),
                        .minimumWords = takesWord ? 1U : 0U,
                        .maximumWords = takesWord ? 1U : 0U,
                        .takes = std::move(takes),
                        .programOptions = {"--service", "--demo", "--timeout", "--scheme"},
                        .run = [screen](const app::Invocation& invocation) {
                            return companion::runCompanion(requestOf(invocation, screen));
                        }};
}

app::Program program() {
    return app::Program{
        .name = "tovrin-companion",
        .version = std::string(build_settings::version),
        .summary = "The Tovrin companion window: the server's status and leaderboards, a "
                   "player's figures, and the notices of the tovrinmc:// links. One window per "
                   "session: a later invocation shows its screen in it.",
        .options = {app::serviceOption("the community service's API base URL (the `service` "
                                       "setting unless given)"),
                    app::demoOption("use a demo service started in the window's process"),
                    app::timeoutOption(),
                    app::Option{.names = "--scheme",
                                .valueName = "light|dark",
                                .help = "the interface style (the desktop's unless given)",
                                .check = [](std::string_view value) -> std::optional<std::string> {
                                    if (value == "light" || value == "dark") {
                                        return std::nullopt;
                                    }
                                    return "--scheme takes light or dark, not \"" +
                                           std::string(value) + "\"";
                                }}},
        .commands = {screenCommand("home", companion::ScreenKind::home,
                                   "The server's status and the leaderboards of the ladder modes.",
                                   "", ""),
                     screenCommand("player", companion::ScreenKind::player,
                                   "A player's figures, ladders and latest matches.", "NAME",
                                   "one player's name"),
                     screenCommand("notice", companion::ScreenKind::notice,
                                   "A window with one message.", "TEXT", "one message")},
        .prepare = app::prepareNetwork};
}

} // namespace

int main(int argc, char** argv) {
    // Texts of the string tables in the user's language; numbers keep the C locale's form.
    std::setlocale(LC_MESSAGES, "");
    return app::runCommandLine(program(), argc, argv);
}
