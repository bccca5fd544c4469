#pragma once

#include "tovrin/http_session.hpp"
#include "tovrin/instant.hpp"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin {

/// A cached answer body and when it was written, which is when the service sent it.
struct CachedBody {
    std::string body;
    Instant written;
};

/// Where the last good answer body of every unauthenticated GET lives: one file per request URL,
/// named by the SHA-256 of the URL's text in 64 lower-case hexadecimal digits, holding the body
/// exactly as the service sent it. Nothing expires.
class ResponseCache {
public:
    /// The largest body kept and read: a larger file reads as no cached body.
    static constexpr std::size_t maximumBodySize = HttpSession::defaultMaxBodyBytes;
    /// How long a temporary file of a write may stand before a later write removes it: only a
    /// writer that died between writing and renaming leaves one that long.
    static constexpr std::chrono::hours staleTemporaryAge{1};

    /// A cache over `directory`, creating it and its parents; a failure to create is ignored.
    explicit ResponseCache(std::filesystem::path directory);

    /// The user's cache: the folder "sorvid" in $XDG_CACHE_HOME (default ~/.cache), made once.
    static const ResponseCache& shared();

    const std::filesystem::path& directory() const { return directory_; }

    /// The file that holds the answer for `url` (the absolute URL as sent, query included).
    std::filesystem::path file(std::string_view url) const;

    /// The body cached for `url`, or nothing when there is none to use: no file, something other
    /// than a regular file at its name (a symbolic link, pipe, device or folder, none of which is
    /// opened in a way that can wait), a file larger than maximumBodySize, or one that cannot be
    /// read.
    std::optional<std::string> read(std::string_view url) const;
    /// The body cached for `url` as `read` finds it, with the time its file was last written.
    std::optional<CachedBody> readDated(std::string_view url) const;

    /// Replaces the body cached for `url` atomically (a reader sees the old body or the new one),
    /// then removes temporary files older than staleTemporaryAge. A body larger than
    /// maximumBodySize is not kept, since it would not be read. False when nothing was written.
    bool write(std::string_view url, std::string_view body) const;

private:
    std::filesystem::path directory_;
};

} // namespace tovrin

#pragma GCC visibility pop
