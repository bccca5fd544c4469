#include "open_command.hpp"

#include "error_output.hpp"
#include "hosted_widget.hpp"
#include "tovrin/app/url_opener.hpp"

#include <iostream>

namespace tovrin::host {

int runOpen(const WidgetOptions& options, const std::function<ServiceChoice()>& chooseService) {
    // A kind without a timeline answers at once: no service, no network.
    std::optional<ServiceChoice> service;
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
    std::cout << *link << '\n';
    if (const auto opened = app::openURL(*link, HostedWidget::tapLinkSchemes); !opened) {
        printError(opened.error());
        return 1;
    }
    return 0;
}

} // namespace tovrin::host
