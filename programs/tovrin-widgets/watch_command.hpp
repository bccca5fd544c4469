#pragma once

#include "service_choice.hpp"
#include "tovrin/widgets/stop_signals.hpp"
#include "widget_options.hpp"

#include <functional>

namespace tovrin::host {

/// `tovrin-widgets watch KIND …`: keeps the widget's timeline and draws every new one, until
/// `signals` stop it (a request then running is cancelled and nothing more is drawn).
/// `chooseService` is called once the signals are set up, so that no thread starts before.
int runWatch(const WidgetOptions& options, const std::function<ServiceChoice()>& chooseService,
             const widgets::StopSignals& signals);

} // namespace tovrin::host
