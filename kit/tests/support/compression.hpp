/*
 * Compresses a whole byte string in memory with the encoder of a chosen coding and gives the name
 * that coding has in HTTP headers. The gzip and deflate cases share one zlib helper and differ
 * only in the window bits, while Brotli and Zstandard call their own libraries. Each path
 * allocates the library's worst-case size, encodes in one call and shrinks the string to the bytes
 * produced. A failing encoder throws.
 */
#pragma once

#include <brotli/encode.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <zlib.h>
#include <zstd.h>

namespace tovrin::testing {

/// The HTTP content codings libcurl decodes, each with the encoder of its reference library, so
/// that tests can send answers that are small on the wire and large once decoded.
enum class Coding { gzip, deflate, brotli, zstd };

inline std::string_view codingName(Coding coding) {
    switch (coding) {
    case Coding::gzip:
        return "gzip";
    case Coding::deflate:
        return "deflate";
    case Coding::brotli:
        return "br";
    case Coding::zstd:
        return "zstd";
    }
    // Reached only by a value outside the enumerators; compress throws for such a value.
    return "";
}

namespace detail {

/// gzip (window bits 31) or the zlib format that HTTP's "deflate" names (window bits 15).
inline std::string zlibCompress(std::string_view bytes, int windowBits) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    // The bound depends on the format set up by deflateInit2, so it is asked for afterwards. With
    // that much room a single Z_FINISH call can complete the stream.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // Freed before the result is checked, so that the throw below leaks nothing.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw std::runtime_error("deflate did not finish");
    }
    return out;
}

} // namespace detail

inline std::string compress(Coding coding, std::string_view bytes) {
    switch (coding) {
    case Coding::gzip:
        return detail::zlibCompress(bytes, 31);
    case Coding::deflate:
        return detail::zlibCompress(bytes, 15);
    case Coding::brotli: {
        // Goes in as the capacity of the buffer and comes back as the compressed length.
        std::size_t size = BrotliEncoderMaxCompressedSize(bytes.size());
        std::string out(size, '\0');
        if (BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW,
                                  BROTLI_DEFAULT_MODE, bytes.size(),
                                  reinterpret_cast<const uint8_t*>(bytes.data()), &size,
                                  reinterpret_cast<uint8_t*>(out.data())) == BROTLI_FALSE) {
            throw std::runtime_error("BrotliEncoderCompress failed");
        }
        out.resize(size);
        return out;
    }
    case Coding::zstd: {
        std::string out(ZSTD_compressBound(bytes.size()), '\0');
        const std::size_t size =
            ZSTD_compress(out.data(), out.size(), bytes.data(), bytes.size(), 3);
        // ZSTD_compress returns a length or an error code in the same integer, so this test must
        // come before the resize.
        if (ZSTD_isError(size) != 0) {
            throw std::runtime_error(ZSTD_getErrorName(size));
        }
        out.resize(size);
        return out;
    }
    }
    throw std::logic_error("unknown coding");
}

} // namespace tovrin::testing
