/*
 * Declares the function that builds the `token` command.
 */
#pragma once

#include "tovrin/app/command_line.hpp"

namespace tovrin::tool {

app::Command tokenCommand();

} // namespace tovrin::tool
