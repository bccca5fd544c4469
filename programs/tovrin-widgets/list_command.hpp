#pragma once

#include "tovrin/app/command_line.hpp"

namespace tovrin::host {

/// `tovrin-widgets list [--json]`: the widgets of the bundle with their families and
/// configuration.
app::Action listCommand(const app::Invocation& invocation);

} // namespace tovrin::host
