#include "open_command.hpp"

#include "error_output.hpp"
#include "hosted_widget.hpp"
#include "tovrin/app/url_opener.hpp"
#include "tovrin/widgets/play_control.hpp"

#include <iostream>

namespace tovrin::host {

int runOpen(const WidgetOptions& options, const std::function<ServiceChoice()>& chooseService) {
    std::optional<std::string> link;
    if (options.kind == widgets::PlayControl::kind) {
        if (options.name) {
            printError("--name configures the player widget only");
            return 2;
        }
        // Pressing the control performs its intent: no timeline, no network.
        link = options.gameLink;
    } else {
        const ServiceChoice service = chooseService();
        auto widget = HostedWidget::make(options.kind, options.name, service, options.gameLink);
        if (!widget) {
            printError(widget.error());
            return 2;
        }
        link = HostedWidget::tapLink(widget->timeline()->entry);
    }
    if (!link) {
        printError("no player is configured (--name NAME), so a touch opens nothing of the "
                   "widget's own");
        return 2;
    }
    std::cout << *link << '\n';
    if (const auto opened = app::openURL(*link, HostedWidget::tapLinkSchemes); !opened) {
        printError(opened.error());
        return 1;
    }
    return 0;
}

} // namespace tovrin::host
