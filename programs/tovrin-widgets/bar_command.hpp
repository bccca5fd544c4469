#pragma once

#include "service_choice.hpp"
#include "tovrin/widgets/stop_signals.hpp"
#include "widget_options.hpp"

#include <functional>

namespace tovrin::host {

/// `tovrin-widgets bar KIND [--format F] [--follow]`: the widget's inline line as a status-bar
/// module, once or (with --follow) once per timeline, until `signals` stop it. A stop cancels the
/// request then running and prints nothing more: --follow then ends with status 0, a single line
/// with the signal's exit status.
int runBar(const WidgetOptions& options, const std::function<ServiceChoice()>& chooseService,
           const widgets::StopSignals& signals);

} // namespace tovrin::host
