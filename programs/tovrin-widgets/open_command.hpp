#pragma once

#include "tovrin/app/command_line.hpp"

namespace tovrin::host {

/// --register and --unregister of `open`: the desktop entry of the tovrinmc:// handler for this
/// user alone.
const app::Flag& registerOption();
const app::Flag& unregisterOption();

/// `tovrin-widgets open KIND|LINK [--name N]`: opens the widget's tap link as a touch would, or
/// handles a tovrinmc:// link as the companion does; with --register or --unregister, writes or
/// removes the user's handler entry.
app::Action openCommand(const app::Invocation& invocation);

} // namespace tovrin::host
