#include "tovrin/sign_in_secret.hpp"

#include <array>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace tovrin {

namespace {

std::string base64url(const unsigned char* bytes, std::size_t size) {
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < size; ++i) {
        buffer = (buffer << 8) | bytes[i];
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text.push_back(alphabet[(buffer >> bits) & 0x3f]);
        }
    }
    if (bits > 0) {
        text.push_back(alphabet[(buffer << (6 - bits)) & 0x3f]);
    }
    return text;
}

} // namespace

std::expected<SignInSecret, std::string> SignInSecret::make() {
    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        return std::unexpected(std::string("the system's random generator gave no bytes"));
    }
    std::string verifier = base64url(bytes.data(), bytes.size());
    std::string challenge = challengeOf(verifier);
    return SignInSecret{std::move(verifier), std::move(challenge)};
}

std::string SignInSecret::challengeOf(std::string_view verifier) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(verifier.data(), verifier.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return base64url(digest.data(), length);
}

} // namespace tovrin
