#include "digest.hpp"
#include "support/temporary_folder.hpp"
#include "tovrin/file_keychain.hpp"
#include "tovrin/response_cache.hpp"
#include "tovrin/sign_in_secret.hpp"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <stdexcept>

namespace tovrin {
namespace {

/// Until the end of the scope, OpenSSL fetches algorithms only from a provider that does not
/// exist, as with a configuration that loads none: no digest can be computed.
class NoDigestProvider {
public:
    NoDigestProvider() : set_(EVP_set_default_properties(nullptr, "provider=none-such") == 1) {}
    ~NoDigestProvider() { EVP_set_default_properties(nullptr, nullptr); }
    NoDigestProvider(const NoDigestProvider&) = delete;
    NoDigestProvider& operator=(const NoDigestProvider&) = delete;

    bool set() const { return set_; }

private:
    bool set_;
};

TEST(Digest, IsSHA256InLowerCaseHexadecimal) {
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(Digest, ADigestThatCannotBeComputedFailsInsteadOfNamingNoFile) {
    testing::TemporaryFolder folder;
    const ResponseCache cache(folder.path());
    const FileKeychain keychain(folder.path() / "keychain");
    {
        const NoDigestProvider none;
        ASSERT_TRUE(none.set());
        try {
            sha256Hex("abc");
            ADD_FAILURE() << "a digest without a provider";
        } catch (const std::runtime_error& failure) {
            EXPECT_TRUE(std::string_view(failure.what())
                            .starts_with("cannot compute a SHA-256 digest (is OpenSSL's default "
                                         "provider configured?): error:"))
                << failure.what();
        }
        EXPECT_THROW(cache.file("http://127.0.0.1/a"), std::runtime_error);
        EXPECT_THROW(keychain.file("service"), std::runtime_error);
        EXPECT_THROW(SignInSecret::challengeOf("verifier"), std::runtime_error);
        EXPECT_FALSE(SignInSecret::make()); // its random bytes come from a provider too
    }
    // Once a provider is back, digests work again.
    EXPECT_EQ(cache.file("").filename(),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_TRUE(SignInSecret::make());
}

} // namespace
} // namespace tovrin
