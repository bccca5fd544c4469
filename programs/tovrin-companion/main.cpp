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
#include "widget_options.hpp"

#include <clocale>
#include <string>

namespace {

using namespace tovrin;

const app::Valued<ui::InterfaceStyle>& schemeOption() {
    static const app::Valued<ui::InterfaceStyle> option =
        host::schemeOption().withHelp("the interface style (the desktop's unless given)");
    return option;
}

/// What the command line asks the window to show, and how.
struct Asked {
    companion::ScreenKind screen;
    std::vector<std::string> words;
    bool demo;
    std::optional<std::string> service;
    std::optional<ui::InterfaceStyle> scheme;
};

companion::Request requestOf(const Asked& asked) {
    companion::Request request{.screen = asked.screen,
                               .subject = asked.words.empty() ? "" : asked.words.front(),
                               .service = std::nullopt,
                               .demo = asked.demo,
                               .scheme = asked.scheme.transform([](ui::InterfaceStyle style) {
                                   return host::schemes().nameOf(style);
                               })};
    if (!request.demo) {
        // The settings are read here, in the caller's environment, and the window is handed
        // the service they name.
        app::SettingOptions options;
        if (asked.service) {
            options.emplace(&app::setting::service, *asked.service);
        }
        const app::Settings settings = app::Settings::load(options);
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
    return app::Command{
        .name = std::move(name),
        .summary = std::move(summary),
        .words = std::move(words),
        .minimumWords = takesWord ? 1U : 0U,
        .maximumWords = takesWord ? 1U : 0U,
        .takes = std::move(takes),
        .programOptions =
            [] {
                auto names = app::networkOptions().names();
                names.emplace_back(schemeOption().entry().longName());
                return names;
            }(),
        .run = [screen](const app::Invocation& invocation) -> app::Action {
            return [asked = Asked{.screen = screen,
                                  .words = invocation.words(),
                                  .demo = invocation.given(app::networkOptions().demo),
                                  .service = invocation.get(app::networkOptions().service),
                                  .scheme = invocation.get(schemeOption())}] {
                return companion::runCompanion(requestOf(asked));
            };
        }};
}

app::Program program() {
    return app::Program{
        .name = "tovrin-companion",
        .version = std::string(build_settings::version),
        .summary = "The Tovrin companion window: the server's status and leaderboards, a "
                   "player's figures, and the notices of the tovrinmc:// links. One window per "
                   "session: a later invocation shows its screen in it.",
        .options =
            [] {
                auto options = app::networkOptions().entries(
                    "the community service's API base URL (the `service` setting unless given)",
                    "use a demo service started in the window's process");
                options.push_back(schemeOption());
                return options;
            }(),
        .commands = {screenCommand("home", companion::ScreenKind::home,
                                   "The server's status and the leaderboards of the ladder modes.",
                                   "", ""),
                     screenCommand("player", companion::ScreenKind::player,
                                   "A player's figures, ladders and latest matches.", "NAME",
                                   "one player's name"),
                     screenCommand("notice", companion::ScreenKind::notice,
                                   "A window with one message.", "TEXT", "one message"),
                     app::checkOptionsCommand()},
        .prepare = app::prepareNetwork};
}

} // namespace

int main(int argc, char** argv) {
    // Texts of the string tables in the user's language; numbers keep the C locale's form.
    std::setlocale(LC_MESSAGES, "");
    return app::runCommandLine(program(), argc, argv);
}
