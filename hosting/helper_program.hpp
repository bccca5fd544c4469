#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::host {

/// Where installation::helperProgram looks, for a message that it found nothing.
std::string helperFolders();

/// Replaces this process with the helper program `name`, handing it `arguments` (the first is
/// the name it is given); answers only when it cannot, after saying why on standard error.
int runHelperProgram(std::string_view name, const char* const* arguments);

} // namespace tovrin::host
