#pragma once

#include "service_choice.hpp"
#include "widget_options.hpp"

#include <functional>

namespace tovrin::host {

/// `tovrin-widgets bar KIND [--format F] [--follow]`: the widget's inline line as a status-bar
/// module, once or (with --follow) once per timeline.
int runBar(const WidgetOptions& options, const std::function<ServiceChoice()>& chooseService);

} // namespace tovrin::host
