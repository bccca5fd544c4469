#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace tovrin::app {

/// Replaces the file at `path` whole: `text` goes to a temporary file beside it (its folder made
/// when missing), flushed to disk with the mode of the file it replaces, which is then renamed
/// over it, so a reader sees the old file or the new one, never half of either. Only a regular
/// file, or nothing, is replaced: a symbolic link to a regular file stays and its target is
/// replaced, and anything else at `path` (a folder, a pipe, a device, a link to one of them or to
/// nothing) is refused before anything is written. The error names the path, what failed and why.
[[nodiscard]] std::expected<void, std::string> replaceFileWhole(const std::filesystem::path& path,
                                                                std::string_view text);

} // namespace tovrin::app
