// tovrin-widgets-desktop: the desktop host that `tovrin-widgets desktop` runs, which has resolved
// the settings and passes them on:
//
//   tovrin-widgets-desktop --placements FILE --game-link LINK [--player NAME]
//                          [--demo | --service URL] [--timeout-ms MS]
//
// Without --demo or --service it asks the production service. It is a program of its own so
// that GTK is loaded by it alone.

#include "desktop_host.hpp"
#include "tovrin/http_session.hpp"
#include "tovrin/widgets/stop_signals.hpp"

#include <charconv>
#include <clocale>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    using namespace tovrin;
    std::setlocale(LC_MESSAGES, "");
    std::map<std::string, std::string, std::less<>> given;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--demo") {
            given.emplace(name, "");
        } else if ((name == "--placements" || name == "--game-link" || name == "--player" ||
                    name == "--service" || name == "--timeout-ms") &&
                   i + 1 < argc) {
            given.insert_or_assign(std::string(name), argv[++i]);
        } else {
            std::fprintf(stderr,
                         "tovrin-widgets-desktop: unknown argument \"%s\"; run `tovrin-widgets "
                         "desktop`, which starts this program\n",
                         argv[i]);
            return 2;
        }
    }
    if (!given.contains("--placements") || !given.contains("--game-link")) {
        std::fprintf(stderr, "tovrin-widgets-desktop: --placements and --game-link are needed; "
                             "run `tovrin-widgets desktop`, which starts this program\n");
        return 2;
    }
    if (const auto timeout = given.find("--timeout-ms"); timeout != given.end()) {
        long milliseconds = 0;
        const std::string& text = timeout->second;
        std::from_chars(text.data(), text.data() + text.size(), milliseconds);
        if (milliseconds > 0) {
            HttpSession::Options options;
            options.deadline = std::chrono::milliseconds(milliseconds);
            HttpSession::configureShared(options);
        }
    }
    // Before any other thread starts, so that only its own reads the stop signals.
    const widgets::StopSignals signals;
    const host::ServiceChoice service = given.contains("--demo") ? host::ServiceChoice::demo()
                                        : given.contains("--service")
                                            ? host::ServiceChoice(given.at("--service"))
                                            : host::ServiceChoice();
    host::DesktopOptions options{.placements = given.at("--placements"),
                                 .gameLink = given.at("--game-link"),
                                 .defaultPlayer = std::nullopt};
    if (const auto player = given.find("--player"); player != given.end()) {
        options.defaultPlayer = player->second;
    }
    return host::runDesktopHost(options, service, signals.token());
}
