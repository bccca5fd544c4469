#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tovrin {

/// The SHA-256 digest of `bytes`. Throws std::runtime_error, saying why, when the cryptography
/// library cannot compute one (no provider of SHA-256 is configured), since a digest is never
/// optional where it is used: it names files and proves sign-ins.
std::array<unsigned char, 32> sha256(std::string_view bytes);

/// The SHA-256 digest of `bytes` in 64 lower-case hexadecimal digits; throws as sha256 does.
std::string sha256Hex(std::string_view bytes);

} // namespace tovrin
