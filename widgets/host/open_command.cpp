/*
 * Finds the link a touch on the widget would open, prints it and opens it. The exit status is 2
 * when the options lead to no link and 1 when opening fails.
 */
#include "open_command.hpp"

#include "hosted_widget.hpp"
#include "tovrin/widgets/play_control.hpp"
#include "url_opener.hpp"

#include <iostream>

namespace tovrin::host {

int runOpen(const WidgetOptions& options, const std::function<ServiceChoice()>& chooseService) {
    std::optional<std::string> link;
    if (options.kind == widgets::PlayControl::kind) {
        if (options.name) {
            std::cerr << "tovrin-widgets: --name configures the player widget only\n";
            return 2;
        }
        // Pressing the control performs its intent: no timeline, no network.
        link = widgets::OpenTovrin::perform().url;
    } else {
        // The service is chosen on this branch alone, so the play control opens without one.
        const ServiceChoice service = chooseService();
        auto widget = HostedWidget::make(options.kind, options.name, service);
        if (!widget) {
            std::cerr << "tovrin-widgets: " << widget.error() << '\n';
            return 2;
        }
        link = HostedWidget::tapLink(widget->timeline().entry);
    }
    if (!link) {
        std::cerr << "tovrin-widgets: no player is configured (--name NAME), so a touch opens "
                     "nothing of the widget's own\n";
        return 2;
    }
    // Written before the opening is tried, so the user has the link even when that fails.
    std::cout << *link << '\n';
    constexpr std::string_view schemes[] = {"tovrinmc", "minecraft"};
    if (const auto opened = openURL(*link, schemes); !opened) {
        std::cerr << "tovrin-widgets: " << opened.error() << '\n';
        return 1;
    }
    return 0;
}

} // namespace tovrin::host
