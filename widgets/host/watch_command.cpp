#include "watch_command.hpp"

#include "render_command.hpp"
#include "watch_loop.hpp"

#include <iostream>

namespace tovrin::host {

int runWatch(const WidgetOptions& options, const std::function<ServiceChoice()>& chooseService) {
    SignalClock clock;
    const ServiceChoice service = chooseService();
    auto widget = HostedWidget::make(options.kind, options.name, service);
    if (!widget) {
        std::cerr << "tovrin-widgets: " << widget.error() << '\n';
        return 2;
    }
    const auto target = renderTarget(options, *widget);
    if (!target) {
        std::cerr << "tovrin-widgets: " << target.error() << '\n';
        return 2;
    }
    const auto fonts = ui::FontLibrary::load(ui::FontLibrary::defaultFaceFolder());
    if (!fonts) {
        std::cerr << "tovrin-widgets: " << fonts.error() << '\n';
        return 1;
    }
    return watch([&] { return widget->timeline(); },
                 [&](const HostedTimeline& timeline) {
                     if (const auto drawn = renderEntry(timeline, *target, *fonts); !drawn) {
                         std::cerr << "tovrin-widgets: " << drawn.error() << '\n';
                         return 1;
                     }
                     return 0;
                 },
                 clock);
}

} // namespace tovrin::host
