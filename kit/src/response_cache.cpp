/*
 * Keeps response bodies as files in one directory, one file per URL, named by the SHA-256 digest
 * of the URL's text. Reading and writing both take the name from file(), so they meet at the same
 * path only when the URL is the same byte for byte. A body's date is its file's modification time,
 * not something stored beside it. A failed read gives an empty optional and a failed write gives
 * false.
 */
#include "tovrin/response_cache.hpp"

#include "digest.hpp"
#include "fs/files.hpp"

#include <algorithm>
#include <fcntl.h>
#include <system_error>

namespace tovrin {

namespace {

/// A cache file's name: the 64 lower-case hexadecimal digits of a SHA-256 digest.
bool isCacheFileName(std::string_view name) {
    return name.size() == 64 && std::ranges::all_of(name, [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

} // namespace

ResponseCache::ResponseCache(std::filesystem::path directory) : directory_(std::move(directory)) {
    // The error_code overload keeps a failed creation from throwing out of the constructor.
    std::error_code ignored;
    std::filesystem::create_directories(directory_, ignored);
}

const ResponseCache& ResponseCache::shared() {
    static const ResponseCache cache(fs::xdgBaseDirectory("XDG_CACHE_HOME", ".cache") / "sorvid");
    return cache;
}

std::filesystem::path ResponseCache::file(std::string_view url) const {
    return directory_ / sha256Hex(url);
}

std::optional<std::string> ResponseCache::read(std::string_view url) const {
    auto cached = readDated(url);
    if (!cached) {
        return std::nullopt;
    }
    return std::move(cached->body);
}

std::optional<CachedBody> ResponseCache::readDated(std::string_view url) const {
    const std::filesystem::path path = file(url);
    // The date and the body come from the same open file, whatever replaces it meanwhile.
    auto opened = fs::openRegularFile(AT_FDCWD, path, path);
    if (!opened) {
        return std::nullopt;
    }
    auto body = fs::readAll(*opened, maximumBodySize);
    if (!body) {
        return std::nullopt;
    }
    // Both parts form one fractional number: 10 s and 500,000,000 ns give 10.5.
    const timespec written = opened->info.st_mtim;
    return CachedBody{std::move(*body),
                      instantFromSeconds(static_cast<double>(written.tv_sec) +
                                         static_cast<double>(written.tv_nsec) / 1e9)};
}

bool ResponseCache::write(std::string_view url, std::string_view body) const {
    // Refused before any file is touched, so a body stored earlier for this URL stays.
    if (body.size() > maximumBodySize) {
        return false;
    }
    const bool written = fs::replaceFile(file(url), body);
    // Runs even when the replacement failed.
    fs::removeStaleTemporaries(directory_, staleTemporaryAge, isCacheFileName);
    return written;
}

} // namespace tovrin
