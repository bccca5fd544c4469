/*
 * Declares the token command's handler, whose result becomes the exit status.
 */
#pragma once

#include <span>
#include <string_view>

namespace tovrin::tool {

int tokenCommand(std::span<const std::string_view> arguments);

} // namespace tovrin::tool
