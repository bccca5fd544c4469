#pragma once

#include "service_choice.hpp"
#include "widget_options.hpp"

namespace tovrin::host {

/// `tovrin-widgets open KIND [--name N]`: opens the widget's tap link as a touch would.
int runOpen(const WidgetOptions& options, const ServiceChoice& service);

} // namespace tovrin::host
