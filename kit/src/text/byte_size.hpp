#pragma once

#include <cstddef>
#include <string>

namespace tovrin::text {

/// A number of bytes as people read a limit: "16 MiB", "256 KiB", "1500 bytes".
std::string describeSize(std::size_t bytes);

} // namespace tovrin::text
