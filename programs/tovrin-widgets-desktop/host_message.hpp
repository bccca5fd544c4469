#pragma once

#include <string>

namespace tovrin::host {

/// Says `message` on standard error, after the desktop host's name.
void say(const std::string& message);

} // namespace tovrin::host
