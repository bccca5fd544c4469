#include "tovrin/response_cache.hpp"

#include "fs/files.hpp"

#include <openssl/evp.h>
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
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(url.data(), url.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    std::string name;
    name.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        name.push_back(hex[digest[i] >> 4]);
        name.push_back(hex[digest[i] & 0xF]);
    }
    return directory_ / name;
}

} // namespace tovrin
