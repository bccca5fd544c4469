#pragma once

#include "tovrin/app/command_line.hpp"

namespace tovrin::host {

/// `tovrin-widgets timeline KIND [--name N] [--json]`, which waits for the service: it runs with
/// StopSignals, so that the stop signals cancel what it waits for and end it at once.
app::Action timelineCommand(const app::Invocation& invocation);

} // namespace tovrin::host
