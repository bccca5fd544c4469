// The .mo format: a header of 32-bit words in the writer's byte order (told by the magic number):
// magic, revision, entry count, offset of the originals' table, offset of the translations'
// table. Each table holds, per entry, a length and an offset of a text that ends in a NUL.
#include "strings/message_catalogue.hpp"

#include <cstdint>
#include <fstream>
#include <optional>
#include <string_view>

namespace tovrin::ui::strings {
namespace {

constexpr std::uint32_t magic = 0x950412de;
constexpr std::uint32_t swappedMagic = 0xde120495;

class CatalogueFile {
public:
    explicit CatalogueFile(std::string_view bytes) : bytes_(bytes) {}

    bool readHeader() {
        const auto first = word(0);
        if (!first || (*first != magic && *first != swappedMagic)) {
            return false;
        }
        swapped_ = *first == swappedMagic;
        const auto revision = word(4);
        const auto count = word(8);
        const auto originals = word(12);
        const auto translations = word(16);
        // Major revisions 0 and 1 share this layout.
        if (!revision || (*revision >> 16) > 1 || !count || !originals || !translations) {
            return false;
        }
        count_ = *count;
        originals_ = *originals;
        translations_ = *translations;
        return true;
    }

    std::uint32_t count() const { return count_; }
    std::optional<std::string_view> original(std::uint32_t index) const {
        return text(originals_, index);
    }
    std::optional<std::string_view> translation(std::uint32_t index) const {
        return text(translations_, index);
    }

private:
    std::optional<std::uint32_t> word(std::uint64_t at) const {
        if (at + 4 > bytes_.size()) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<std::uint8_t>(bytes_[at + static_cast<std::uint64_t>(i)]);
            value |= static_cast<std::uint32_t>(byte) << (swapped_ ? 8 * (3 - i) : 8 * i);
        }
        return value;
    }

    /// The text of entry `index` in the table at `table`, within the file and ending in a NUL.
    std::optional<std::string_view> text(std::uint32_t table, std::uint32_t index) const {
        const std::uint64_t entry = table + std::uint64_t{8} * index;
        const auto length = word(entry);
        const auto offset = word(entry + 4);
        if (!length || !offset || std::uint64_t{*offset} + *length >= bytes_.size() ||
            bytes_[*offset + *length] != '\0') {
            return std::nullopt;
        }
        return bytes_.substr(*offset, *length);
    }

    std::string_view bytes_;
    bool swapped_ = false;
    std::uint32_t count_ = 0;
    std::uint32_t originals_ = 0;
    std::uint32_t translations_ = 0;
};

std::optional<std::string> readBounded(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        return std::nullopt;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || static_cast<std::uint64_t>(size) > maximumCatalogueSize) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    file.seekg(0);
    if (!file.read(bytes.data(), size)) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::unordered_map<std::string, std::string> readCatalogue(const std::filesystem::path& path) {
    std::unordered_map<std::string, std::string> entries;
    const auto bytes = readBounded(path);
    if (!bytes) {
        return entries;
    }
    CatalogueFile file(*bytes);
    if (!file.readHeader()) {
        return entries;
    }
    for (std::uint32_t i = 0; i < file.count(); ++i) {
        const auto original = file.original(i);
        const auto translation = file.translation(i);
        if (!original || !translation) {
            return {}; // a damaged file: trust none of it
        }
        entries.emplace(*original, *translation);
    }
    return entries;
}

} // namespace tovrin::ui::strings
