/*
 * Reads a size-limited regular file, following a final link, and sorts the outcome into its text,
 * its absence or an error description.
 */
#include "tovrin/app/configuration_file.hpp"

#include "tovrin/fs/bounded_read.hpp"

namespace tovrin::app {

std::expected<std::optional<std::string>, std::string>
readConfigurationFile(const std::filesystem::path& path) {
    auto text = fs::readRegularFile(path, maximumConfigurationFileSize, fs::FinalLink::followed);
    if (text) {
        return std::move(*text);
    }
    // A missing file gives an empty optional, not an error.
    if (text.error().reason == fs::ReadError::Reason::missing) {
        return std::nullopt;
    }
    return std::unexpected(std::move(text.error().description));
}

} // namespace tovrin::app
