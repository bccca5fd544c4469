#pragma once

#include <string>
#include <string_view>

namespace tovrin {

/// The SHA-256 digest of `bytes` in 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

} // namespace tovrin
