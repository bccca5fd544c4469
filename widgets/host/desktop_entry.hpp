#pragma once

// The XDG desktop entries the host writes: its autostart entry and its handler of tovrinmc://
// links.

#include <string>
#include <string_view>

namespace tovrin::host {

/// `text` as one argument of a desktop entry's Exec line: quoted when it needs it, with the
/// characters the quoting reserves escaped, and % doubled.
std::string execArgument(std::string_view text);

} // namespace tovrin::host
