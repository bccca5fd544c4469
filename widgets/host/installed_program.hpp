#pragma once

// Where the running program is, and the helper programs installed with it.

#include <filesystem>
#include <optional>
#include <string_view>

namespace tovrin::host {

/// The running program's path (from /proc/self/exe), or an empty path when it cannot be told.
std::filesystem::path runningProgram();

/// The helper program `name` installed with the running one: beside it (a build tree), else in
/// ../libexec/tovrin/ (an installation); nothing when neither holds it.
std::optional<std::filesystem::path> helperProgram(std::string_view name);

/// Where helperProgram looks, for a message that it found nothing.
std::string helperFolders();

} // namespace tovrin::host
