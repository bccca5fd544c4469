/*
 * Checks how a session token is tied to a keychain item, shared between threads and refused when
 * its item cannot be used. Item names are derived from a service's base URL, so that tokens for
 * different origins stay apart. A demo server then records the Authorization headers of requests
 * sent while another thread keeps replacing the token. The last test puts items straight into a
 * file keychain, builds Credentials on it and follows the refusal until a token is stored and
 * cleared.
 */
#include "support/demo_client.hpp"
#include "tovrin/api.hpp"
#include "tovrin/build_settings.hpp"
#include "tovrin/credentials.hpp"
#include "tovrin/file_keychain.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>

namespace tovrin {
namespace {

// The configured base URL gets the plain production name; other origins get that name, a colon and
// the origin.
TEST(CredentialsItems, EachServiceOriginHasAnItemOfItsOwn) {
    const std::string production = Credentials::productionService();
    EXPECT_EQ(production, std::string(build_settings::applicationIdentifier) + ".session");
    EXPECT_EQ(Credentials::serviceFor(build_settings::apiBaseURL), production);

    // An empty item means that the base URL yields no service name.
    struct Case {
        std::string_view baseURL;
        std::optional<std::string> item;
    };
    // Only scheme, host and port count: path, query and fragment are dropped. Scheme and host are
    // lower-cased, and a port that is the scheme's default, 80 for http or 443 for https,
    // disappears while 8443 stays. Other schemes, a missing host or a missing scheme give no name.
    const Case cases[] = {
        {"http://127.0.0.1:8080/api/v1/", production + ":http://127.0.0.1:8080"},
        {"http://127.0.0.1:8080/other/path/?q=1#f", production + ":http://127.0.0.1:8080"},
        {"http://127.0.0.1:8081/api/v1/", production + ":http://127.0.0.1:8081"},
        {"HTTP://Api.Example.ORG:80/api/v1/", production + ":http://api.example.org"},
        {"https://api.example.org:443/api/v1/", production + ":https://api.example.org"},
        {"https://api.example.org:8443/api/v1/", production + ":https://api.example.org:8443"},
        {"http://api.example.org/api/v1/", production + ":http://api.example.org"},
        {"http://[::1]:9000/api/v1/", production + ":http://[::1]:9000"},
        {"ftp://api.example.org/", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"http://", std::nullopt},
        {"api.example.org", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [baseURL, item] : cases) {
        EXPECT_EQ(Credentials::serviceFor(baseURL), item) << baseURL;
    }
}

// One thread swaps tokens while eight send requests, and every recorded header must be absent or
// match one stored token in full.
TEST(CredentialsConcurrency, EveryRequestCarriesNoTokenOrOneWholeToken) {
    testing::DemoClient demo;
    testing::TemporaryFolder root;
    // Bound to a file store, so that every store also writes and deletes a file while requests go;
    // its folder is made owner-only by the first store, as the user's is.
    const auto keychainFolder = root.path() / "keychain";
    const auto credentials = std::make_shared<Credentials>(
        "concurrency", std::make_shared<FileKeychain>(keychainFolder));
    const APIClient client(demo.service.baseURL(), demo.session, credentials, demo.cache);
    // The status call as one that needs sign-in, so that it carries whichever token is stored.
    const Endpoint<NetworkStatus> signedStatus("network/status", Method::get);

    // Lengths of 1, 64, 0 and 3000 characters, plus one with punctuation, make a header mixed from
    // two tokens stand out, since it would match no entry in wholeHeaders.
    const std::vector<std::string> tokens = {"t", std::string(64, 'a'), "", std::string(3000, 'b'),
                                             "c.d-e_f~g+h/i="};
    std::set<std::string> wholeHeaders;
    for (const auto& token : tokens) {
        // The server trims the space after "Bearer" from an empty token's header.
        wholeHeaders.insert(token.empty() ? "Bearer" : "Bearer " + token);
    }

    // Guards seen while requests are being observed. The header is fetched before the lock is
    // taken, so only the append is serialised.
    std::mutex seenMutex;
    std::vector<std::optional<std::string>> seen;
    demo.service.observe([&](const demo::RecordedRequest& request) {
        auto authorization = request.header("Authorization");
        std::lock_guard lock(seenMutex);
        seen.push_back(std::move(authorization));
    });

    std::atomic<bool> replacing = true;
    std::atomic<int> failures = 0;
    {
        // The enclosing block joins all threads at its end, the senders first because they are
        // declared later. The replacer never waits for them, so this cannot deadlock.
        std::jthread replacer([&] {
            for (int round = 0; round < 20; ++round) {
                // Each token is followed by a sign-out, making 20 × 5 × 2 = 200 stores in all. The
                // last one clears the token, which the final checks on the token and the folder
                // rely on.
                for (const auto& token : tokens) {
                    EXPECT_TRUE(credentials->store(token));
                    EXPECT_TRUE(credentials->store(std::nullopt));
                }
            }
            replacing = false;
        });
        std::vector<std::jthread> senders;
        for (int t = 0; t < 8; ++t) {
            senders.emplace_back([&] {
                // Senders stop when the replacer is done, or after 5000 requests each if that
                // comes first.
                for (int i = 0; i < 5000 && replacing; ++i) {
                    failures += client.send(signedStatus) ? 0 : 1;
                }
            });
        }
    }
    // The observer refers to locals that are destroyed before demo, so it is removed here. After
    // this, seen is read without the lock.
    demo.service.observe({});

    EXPECT_EQ(failures, 0);
    std::size_t signedRequests = 0;
    for (const auto& header : seen) {
        if (header) {
            ++signedRequests;
            EXPECT_TRUE(wholeHeaders.contains(*header))
                << "torn header of " << header->size() << " bytes";
        }
    }
    // Both kinds of request must have occurred, signed and unsigned; otherwise the senders never
    // met a change of token and the test would prove nothing.
    EXPECT_GT(signedRequests, 0u);
    EXPECT_LT(signedRequests, seen.size());
    EXPECT_EQ(credentials->token(), std::nullopt);
    // Signing out must delete the item's file and leave nothing else behind.
    EXPECT_TRUE(std::filesystem::is_empty(keychainFolder));
}

/// A keychain this session does not offer, as the Secret Service is without a session bus.
class AbsentKeychain : public Keychain {
public:
    std::string name() const override { return "no keychain"; }
    // Reports an error instead of an empty optional, so "cannot be asked" stays distinct from
    // "holds no item".
    [[nodiscard]] std::expected<std::optional<std::string>, KeychainError>
    find(std::string_view) const override {
        return std::unexpected(KeychainError{KeychainError::Reason::unavailable, "no bus"});
    }
    [[nodiscard]] std::expected<void, KeychainError> deleteItems(std::string_view) const override {
        return std::unexpected(KeychainError{KeychainError::Reason::unavailable, "no bus"});
    }
    [[nodiscard]] std::expected<void, KeychainError> add(std::string_view,
                                                         std::string_view) const override {
        return std::unexpected(KeychainError{KeychainError::Reason::unavailable, "no bus"});
    }
};

// Each case gets a fresh folder, so no item or permission carries over from the one before.
TEST(CredentialsRefusal, KeepsWhyTheKeychainsItemGaveNoTokenUntilATokenIsStored) {
    const struct {
        std::string label;
        std::string data; ///< the item's bytes; none when empty
        mode_t fileMode;
        /// The refusal's start (the folder's path in place of "{folder}"); empty when there is
        /// none.
        std::string refusal;
    } cases[] = {
        {"no item", "", 0600, ""},
        {"a token", "token", 0600, ""},
        {"a file others may read", "token", 0644, "{folder}/"},
        {"data that is not UTF-8 text", "token\xff", 0600,
         "the item of service in the file store in {folder} is not UTF-8 text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const testing::TemporaryFolder root;
        const auto folder = root.path() / "keychain";
        const auto keychain = std::make_shared<FileKeychain>(folder);
        if (!c.data.empty()) {
            // The item is written first because its file must exist before its mode can be
            // changed. The case without data skips this, leaving no item to find.
            ASSERT_TRUE(keychain->add("service", c.data));
            std::filesystem::permissions(keychain->file("service"),
                                         std::filesystem::perms(c.fileMode));
        }
        Credentials credentials("service", keychain);
        const auto refusal = credentials.refusal();
        if (c.refusal.empty()) {
            // The message is evaluated only when the check fails, which is when refusal holds a
            // value to dereference.
            EXPECT_EQ(refusal, std::nullopt) << refusal->description;
            EXPECT_EQ(credentials.token().has_value(), !c.data.empty());
            continue;
        }
        std::string start = c.refusal;
        // The 8 is the length of "{folder}". Each non-empty refusal must contain that mark, or
        // replace() would throw.
        start.replace(start.find("{folder}"), 8, folder.string());
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(refusal->description.starts_with(start)) << refusal->description;
        EXPECT_EQ(credentials.token(), std::nullopt);
        // A token stored since stands in its place; signing out leaves no refusal either.
        EXPECT_TRUE(credentials.store("token-2"));
        EXPECT_EQ(credentials.refusal(), std::nullopt);
        EXPECT_TRUE(credentials.store(std::nullopt));
        EXPECT_EQ(credentials.refusal(), std::nullopt);
    }
    // A keychain the session does not offer holds nothing: that refuses nothing.
    EXPECT_EQ(Credentials("service", std::make_shared<AbsentKeychain>()).refusal(), std::nullopt);
}

} // namespace
} // namespace tovrin
