/*
 * Makes a random verifier and the challenge derived from it. make() writes 32 random bytes as
 * base64url text and passes that text to challengeOf(), which hashes it and encodes the digest
 * with the same helper. The digest is therefore taken over the verifier's characters, not over the
 * raw random bytes.
 */
#include "tovrin/sign_in_secret.hpp"

#include "digest.hpp"

#include <array>
#include <openssl/rand.h>
#include <stdexcept>

namespace tovrin {

namespace {

std::string base64url(const unsigned char* bytes, std::size_t size) {
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Bits already written shift out at the top; only the lowest `bits` bits still matter.
        buffer = (buffer << 8) | bytes[i];
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text.push_back(alphabet[(buffer >> bits) & 0x3f]);
        }
    }
    if (bits > 0) {
        // Zero bits fill the last digit, with no "=" padding: 32 bytes are 42 full digits and 4
        // spare bits, so 43 characters.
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
    try {
        std::string challenge = challengeOf(verifier);
        return SignInSecret{std::move(verifier), std::move(challenge)};
    } catch (const std::runtime_error& failure) {
        return std::unexpected(std::string(failure.what()));
    }
}

std::string SignInSecret::challengeOf(std::string_view verifier) {
    const auto digest = sha256(verifier);
    return base64url(digest.data(), digest.size());
}

} // namespace tovrin
