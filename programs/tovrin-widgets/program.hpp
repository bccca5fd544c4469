#pragma once

#include "command_inputs.hpp"
#include "tovrin/app/command_line.hpp"

#include <functional>

namespace tovrin::host {

/// How the drawing commands (render, watch, gallery) run. tovrin-widgets asks render's provider
/// itself and hands the entry to tovrin-widgets-render, which draws without the network stack;
/// it hands watch and gallery, which draw again and again from the network, to
/// tovrin-widgets-draw, which links both. Its other commands never load the drawing stack.
struct Drawing {
    using Runner = std::function<app::Action(const app::Invocation&)>;
    Runner render;
    Runner watch;
    Runner gallery;
};

/// The command table of tovrin-widgets, whose drawing commands run as `drawing` says.
app::Program program(const Drawing& drawing);

} // namespace tovrin::host
