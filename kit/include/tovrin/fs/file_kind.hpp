#pragma once

#include <string_view>
#include <sys/stat.h>

#pragma GCC visibility push(default)

namespace tovrin::fs {

/// What a file of `mode` (stat's st_mode) is, as messages name it: "a regular file", "a folder",
/// "a named pipe", "a device", "a socket", "a symbolic link", else "something else".
std::string_view fileKindName(mode_t mode);

} // namespace tovrin::fs

#pragma GCC visibility pop
