#pragma once

// The XDG desktop entries the host writes: its autostart entry and its handler of tovrinmc://
// links.

#include <filesystem>
#include <string>
#include <string_view>

namespace tovrin::host {

/// `text` as one argument of a desktop entry's Exec line: quoted when it needs it, with the
/// characters the quoting reserves escaped, and % doubled.
std::string execArgument(std::string_view text);

/// Removes the entry at `path`, saying so on standard output ("removed PATH" and `afterwards`, or
/// "no WHAT at PATH" when there was none), or why it could not as an error. The exit status.
int removeDesktopEntry(const std::filesystem::path& path, std::string_view what,
                       std::string_view afterwards = "");

} // namespace tovrin::host
