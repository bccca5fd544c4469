#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::host {

/// The running program, symbolic links resolved; empty when /proc/self/exe cannot be read.
std::filesystem::path runningProgram();

/// The helper program `name` installed with the running one: beside it (a build tree), else in
/// ../libexec/tovrin/ (an installation); nothing when neither holds it.
std::optional<std::filesystem::path> helperProgram(std::string_view name);

/// Where helperProgram looks, for a message that it found nothing.
std::string helperFolders();

/// Replaces this process with the helper program `name`, handing it `arguments` (the first is
/// the name it is given); answers only when it cannot, after saying why on standard error.
int runHelperProgram(std::string_view name, const char* const* arguments);

} // namespace tovrin::host
