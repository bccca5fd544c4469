#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace tovrin::ui::strings {

/// A compiled gettext catalogue (a .mo file) larger than this is not read.
inline constexpr std::size_t maximumCatalogueSize = 4 * 1024 * 1024;

/// Every entry of the catalogue at `path`: each original text to its translation, both as the
/// file holds them (an entry with a context or plural forms keeps them, so a plain key never
/// matches it). A file that is missing, too large or not a catalogue has no entries.
std::unordered_map<std::string, std::string> readCatalogue(const std::filesystem::path& path);

} // namespace tovrin::ui::strings
