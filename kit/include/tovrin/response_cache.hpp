#pragma once

#include <filesystem>
#include <string_view>

namespace tovrin {

/// Where the last good answer body of every unauthenticated GET lives: one file per request URL,
/// named by the SHA-256 of the URL's text in 64 lower-case hexadecimal digits, holding the body
/// exactly as the service sent it. The client reads and replaces the files; nothing expires.
class ResponseCache {
public:
    /// A cache over `directory`, creating it and its parents; a failure to create is ignored.
    explicit ResponseCache(std::filesystem::path directory);

    /// The user's cache: the folder "sorvid" in $XDG_CACHE_HOME (default ~/.cache), made once.
    static const ResponseCache& shared();

    const std::filesystem::path& directory() const { return directory_; }

    /// The file that holds the answer for `url` (the absolute URL as sent, query included).
    std::filesystem::path file(std::string_view url) const;

private:
    std::filesystem::path directory_;
};

} // namespace tovrin
