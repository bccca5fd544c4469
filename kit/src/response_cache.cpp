#include "tovrin/response_cache.hpp"

#include "digest.hpp"
#include "fs/files.hpp"

#include <system_error>

namespace tovrin {

ResponseCache::ResponseCache(std::filesystem::path directory) : directory_(std::move(directory)) {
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

} // namespace tovrin
