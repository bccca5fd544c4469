#pragma once

#include "service_choice.hpp"
#include "tovrin/app/command_line.hpp"
#include "widget_options.hpp"

#include <functional>

namespace tovrin::host {

/// How the drawing commands (render, watch, gallery) run. tovrin-widgets hands them to
/// tovrin-widgets-draw, the program that links the drawing stack (Cairo, Pango), so that its
/// other commands never load it; tovrin-widgets-draw draws.
struct Drawing {
    using Runner = std::function<int(const app::Invocation&)>;
    Runner render;
    Runner watch;
    Runner gallery;
};

/// The command table of tovrin-widgets, whose drawing commands run as `drawing` says.
app::Program program(const Drawing& drawing);

/// What the widget commands were asked, with the settings' player and game server.
WidgetOptions widgetOptions(const app::Invocation& invocation);

/// The service the options choose: the demo service (--demo), or the settings' service.
ServiceChoice chooseService(const app::Invocation& invocation);

} // namespace tovrin::host
