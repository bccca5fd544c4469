#pragma once

#include "service_choice.hpp"
#include "widget_options.hpp"

#include <functional>

namespace tovrin::host {

/// `tovrin-widgets open KIND [--name N]`: opens the widget's tap link as a touch would. The service
/// is chosen only for widgets whose link depends on their timeline (not the play control).
int runOpen(const WidgetOptions& options, const std::function<ServiceChoice()>& chooseService);

} // namespace tovrin::host
