#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::fs {

/// The whole content of a regular file, or nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

/// Replaces `file` with `content` atomically: the bytes are written to a new file in the same
/// folder, then renamed over the old one, so a reader sees the old or the new content, never a mix.
/// With `durable`, the data and the folder entry are flushed to the disk before returning.
bool replaceFile(const std::filesystem::path& file, std::string_view content, bool durable = false,
                 std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);

/// The user's base folder named by an XDG variable ("XDG_CACHE_HOME"), or $HOME joined with
/// `fallback` (".cache") when the variable is unset, empty or not absolute.
std::filesystem::path xdgBaseDirectory(const char* variable, std::string_view fallback);

} // namespace tovrin::fs
