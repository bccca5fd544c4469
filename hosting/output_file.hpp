#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace tovrin::host {

/// Writes `bytes` to a temporary file beside `path`, then renames it over `path`, so that a viewer
/// never reads half a picture. The error names the path and why it could not be written ("Is a
/// directory", "Permission denied").
[[nodiscard]] std::expected<void, std::string> replaceOutputFile(const std::filesystem::path& path,
                                                                 std::string_view bytes);

} // namespace tovrin::host
