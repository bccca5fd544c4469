#pragma once

// The kit's own files beside the bounded reader: the cache's and the keychain's atomic writes
// and the user's base folders.

#include "tovrin/fs/bounded_read.hpp"
#include "tovrin/fs/file_descriptor.hpp"
#include "tovrin/fs/file_kind.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tovrin::fs {

/// The whole content of a regular file, however large, or nothing when it cannot be read (see
/// readRegularFile): for the kit's tests and the fuzz targets' seeds, which read files of their
/// own.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

/// Replaces `file` with `content` atomically: the bytes are written to a new file in the same
/// folder, then renamed over the old one, so a reader sees the old or the new content, never a mix.
/// With `durable`, the data and the folder entry are flushed to the disk before returning.
bool replaceFile(const std::filesystem::path& file, std::string_view content, bool durable = false,
                 std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);

/// Removes the temporary files of replaceFile in `folder` that were last written more than `age`
/// ago, which only a writer that died before its rename leaves behind, and only those whose target
/// file name `isTarget` accepts. Best effort: what cannot be read or removed stays.
void removeStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds age,
                            const std::function<bool(std::string_view target)>& isTarget);

/// The user's base folder named by an XDG variable ("XDG_CACHE_HOME"), or $HOME joined with
/// `fallback` (".cache") when the variable is unset, empty or not absolute.
std::filesystem::path xdgBaseDirectory(const char* variable, std::string_view fallback);

} // namespace tovrin::fs
