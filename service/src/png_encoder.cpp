/*
 * Encodes an RGBA picture as a PNG in memory. The rows are laid out with their filter bytes,
 * compressed as one block by zlib, and wrapped with the header and end marker in chunks that carry
 * their own length and checksum. The picture must hold four bytes for each pixel.
 */
#include "tovrin/demo/png_encoder.hpp"

#include <stdexcept>
#include <zlib.h>

namespace tovrin::demo {

namespace {

// PNG integers have the high byte first: 258 becomes 00 00 01 02.
void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// The length counts the data alone, while the checksum covers type and data. An empty IEND thus
// has length 0 and a checksum over four bytes.
void appendChunk(std::string& png, const char type[4], const std::string& data) {
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = png.size();
    png.append(type, 4);
    png.append(data);
    // Taken after the appends, which may move the string's buffer.
    const auto* checked = reinterpret_cast<const Bytef*>(png.data() + typeAt);
    appendBigEndian(
        png, static_cast<std::uint32_t>(crc32(0, checked, static_cast<uInt>(png.size() - typeAt))));
}

} // namespace

std::string encodePNG(const Picture& picture) {
    const auto width = static_cast<std::size_t>(picture.width);
    const auto height = static_cast<std::size_t>(picture.height);
    // Every row starts with its filter type, 0 (none).
    std::string rows;
    rows.reserve(height * (1 + 4 * width));
    for (std::size_t y = 0; y < height; ++y) {
        rows.push_back('\0');
        rows.append(reinterpret_cast<const char*>(picture.rgba.data() + y * 4 * width), 4 * width);
    }
    uLongf compressedSize = compressBound(static_cast<uLong>(rows.size()));
    std::string compressed(compressedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(compressed.data()), &compressedSize,
                  reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()),
                  Z_BEST_SPEED) != Z_OK) {
        throw std::runtime_error("zlib could not compress a picture");
    }
    // compress2 has replaced the upper bound with the size really used; the unused tail is cut
    // off.
    compressed.resize(compressedSize);

    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    // 8 bits per channel, RGBA, deflate, adaptive filtering, no interlacing.
    header.append({'\x08', '\x06', '\x00', '\x00', '\x00'});

    std::string png = "\x89PNG\r\n\x1a\n";
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", compressed);
    appendChunk(png, "IEND", "");
    return png;
}

} // namespace tovrin::demo
