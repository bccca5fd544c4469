#pragma once

#include "tovrin/app/command_line.hpp"

namespace tovrin::host {

/// --open of `play`: hand the link to the desktop's opener.
const app::Flag& openFlag();

/// `tovrin-widgets play [--open]`: presses the play control, printing the game link it opens
/// (and opening it). Needs no network.
app::Action playCommand(const app::Invocation& invocation);

} // namespace tovrin::host
