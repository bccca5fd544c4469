/*
 * Declares the maker of the command that checks JSON against a record type.
 */
#pragma once

#include "tovrin/app/command_line.hpp"

namespace tovrin::tool {

app::Command decodeCommand();

} // namespace tovrin::tool
