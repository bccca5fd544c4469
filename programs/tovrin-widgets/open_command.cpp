#include "open_command.hpp"

#include "command_inputs.hpp"
#include "error_output.hpp"
#include "handler_registration.hpp"
#include "hosted_widget.hpp"
#include "link_handler.hpp"
#include "tovrin/app/app_link.hpp"
#include "tovrin/app/given_options.hpp"
#include "tovrin/app/url_opener.hpp"
#include "widget_kinds.hpp"

#include <functional>
#include <iostream>
#include <optional>
#include <string>

namespace tovrin::host {

namespace {

/// Opens the widget's tap link as a touch would. The service is chosen only for widgets whose
/// link depends on their timeline (not the play control).
int runOpen(const WidgetOptions& options, const std::function<ServiceChoice()>& chooseService) {
    // A kind without a timeline answers at once: no service, no network.
    std::optional<ServiceChoice> service;
    // The service is declared outside this block because the widget made below uses its client;
    // being declared first, it is also destroyed after the widget.
    if (HostedWidget::asksService(options.kind)) {
        service.emplace(chooseService());
    }
    auto widget = HostedWidget::make(options.kind, options.name,
                                     service ? service->client() : nullptr, options.gameLink);
    if (!widget) {
        printError(widget.error());
        return 2;
    }
    const std::optional<std::string> link = HostedWidget::tapLink(widget->timeline()->entry);
    if (!link) {
        printError("no player is configured (--name NAME), so a touch opens nothing of the "
                   "widget's own");
        return 2;
    }
    // The link is printed before the opener runs, so it can still be seen or copied when opening
    // fails with status 1.
    std::cout << *link << '\n';
    if (const auto opened = app::openURL(*link, HostedWidget::tapLinkSchemes); !opened) {
        printError(opened.error());
        return 1;
    }
    return 0;
}

} // namespace

const app::Flag& registerOption() {
    static const app::Flag option("--register",
                                  "write a handler entry naming this program into "
                                  "$XDG_DATA_HOME/applications/ and make it your default for "
                                  "tovrinmc:// links (xdg-mime default)");
    return option;
}

const app::Flag& unregisterOption() {
    static const app::Flag option(
        "--unregister", "remove that entry again; links then open with the installed handler, if "
                        "any");
    return option;
}

app::Action openCommand(const app::Invocation& invocation) {
    const bool registering = invocation.given(registerOption());
    const bool unregistering = invocation.given(unregisterOption());
    const auto name = invocation.get(nameOption());
    const NetworkChoice network = NetworkChoice::of(invocation);
    if (registering || unregistering) {
        // Both flags together are refused first, so the message below can name the single flag
        // given.
        if (registering && unregistering) {
            throw app::UsageError("--register and --unregister go alone");
        }
        if (!invocation.words().empty() || name) {
            throw app::UsageError(std::string(registering ? "--register" : "--unregister") +
                                  " takes no kind, link or --name");
        }
        return [registering] { return registering ? registerHandler() : unregisterHandler(); };
    }
    if (invocation.words().empty()) {
        throw app::UsageError("open takes one widget kind or tovrinmc:// link");
    }
    const std::string& word = invocation.words().at(0);
    if (!kindNamed(word)) {
        // This tests the scheme alone; openAppLink parses the rest when the action runs and gives
        // status 2 for a link it refuses.
        if (!app::hasScheme(word)) {
            throw app::UsageError("no widget of kind \"" + word + "\" (kinds: " + kindNames(", ") +
                                  "), and no tovrinmc:// link");
        }
        if (name) {
            throw app::UsageError("--name configures the player widget, not a link");
        }
        // The companion reads the settings itself: only what this command line gave goes to it.
        return [word, given = app::givenProgramOptions(invocation)] {
            return openAppLink(word, given);
        };
    }
    WidgetOptions options{.kind = word, .name = name};
    // The lambda is mutable because completeFromSettings fills in its captured copy of options.
    // The inner lambda may hold references, since runOpen calls it before settings goes out of
    // scope.
    return [options, network]() mutable {
        const app::Settings settings = settingsOf(network.service);
        completeFromSettings(options, settings);
        return runOpen(options, [&] { return chooseService(network, settings); });
    };
}

} // namespace tovrin::host
