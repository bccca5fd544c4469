#pragma once

// The secret that ties the two halves of a sign-in together. The app opens API::signInURL with the
// challenge; the page hands back a ticket; the app exchanges ticket and verifier with
// API::appToken. Only the holder of the verifier can finish a sign-in begun with its challenge.

#include "tovrin/expected.hpp"

#include <string>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin {

struct SignInSecret {
    /// 43 unpadded base64url characters from 32 random bytes; never leaves the app but in
    /// API::appToken.
    std::string verifier;
    /// The unpadded base64url SHA-256 digest of the verifier, which the sign-in page is given.
    std::string challenge;

    /// A fresh secret from the system's random generator; fails with a message when it has none,
    /// or when no SHA-256 digest can be computed.
    [[nodiscard]] static std::expected<SignInSecret, std::string> make();
    /// The challenge of a verifier. Throws std::runtime_error when no SHA-256 digest can be
    /// computed (the cryptography library has no provider of it).
    static std::string challengeOf(std::string_view verifier);
};

} // namespace tovrin

#pragma GCC visibility pop
