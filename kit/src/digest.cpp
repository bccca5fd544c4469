/*
 * Computes SHA-256 digests through OpenSSL's one-shot EVP call, as raw bytes or as hexadecimal
 * text built from them.
 */
#include "digest.hpp"

#include <algorithm>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <stdexcept>

namespace tovrin {

std::array<unsigned char, 32> sha256(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) !=
            1 ||
        length != 32) {
        char reason[256] = "no reason given";
        if (const unsigned long error = ERR_get_error(); error != 0) {
            ERR_error_string_n(error, reason, sizeof reason);
        }
        // ERR_get_error took just the oldest entry of this thread's queue; entries left behind
        // would be taken for the reason of a later, unrelated failure.
        ERR_clear_error();
        throw std::runtime_error(std::string("cannot compute a SHA-256 digest (is OpenSSL's "
                                             "default provider configured?): ") +
                                 reason);
    }
    std::array<unsigned char, 32> result{};
    std::copy_n(digest.begin(), result.size(), result.begin());
    return result;
}

std::string sha256Hex(std::string_view bytes) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(64);
    for (const unsigned char byte : sha256(bytes)) {
        // The high half goes first: 0xA7 gives 10, "a", and then 7, "7".
        text.push_back(hex[byte >> 4]);
        text.push_back(hex[byte & 0xF]);
    }
    return text;
}

} // namespace tovrin
