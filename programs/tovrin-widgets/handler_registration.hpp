#pragma once

// `tovrin-widgets open --register` and `--unregister`: the handler of tovrinmc:// links for one
// user, without installing.

#include <filesystem>
#include <string>
#include <string_view>

namespace tovrin::host {

/// The file name of the handler's desktop entry, installed or the user's: the application
/// identifier followed by ".desktop".
std::string handlerEntryName();

/// The handler's desktop entry, its Exec line naming `program`.
std::string handlerEntry(const std::filesystem::path& program);

/// Writes the user's copy of the entry, naming the running program, into
/// $XDG_DATA_HOME/applications/ and makes it the default for tovrinmc:// links (xdg-mime default).
int registerHandler();

/// Removes the user's copy; links then open with the installed handler, if any.
int unregisterHandler();

} // namespace tovrin::host
