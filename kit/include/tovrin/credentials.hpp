#pragma once

#include "tovrin/expected.hpp"
#include "tovrin/keychain.hpp"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin {

/// Holds the session token with which the client signs its requests, and mirrors it into one
/// keychain item so that it survives restarts. Any number of threads may read it while another
/// replaces it; the lock is held only for the copy of the text, never across a keychain call.
///
/// Loading falls back to having no token on any keychain failure, and keeps why (`refusal`), so
/// that a call that needs the token can say so instead of going out as nobody's. Storing reports
/// how mirroring went, and the token in memory is replaced whatever the keychain does: when the
/// mirror failed, the next start finds the old item (a sign-out from a locked keyring leaves the
/// token in it) or none.
class Credentials {
public:
    /// A store that lives in memory only and starts without a token.
    Credentials() = default;
    /// A store bound to the item of `service` in the user's keychain (UserKeychain::shared()).
    explicit Credentials(std::string service);
    /// A store bound to the item of `service` in `keychain`. The token is loaded here, once: item
    /// data that is not UTF-8 text, or any failure, gives no token and is kept as the refusal.
    Credentials(std::string service, std::shared_ptr<const Keychain> keychain);
    Credentials(const Credentials&) = delete;
    Credentials& operator=(const Credentials&) = delete;

    /// The item of the production service's token: the application identifier followed by
    /// ".session".
    static std::string productionService();
    /// The item of the token for the community service whose API base URL is `baseURL`, chosen by
    /// the URL's origin so that a token only ever goes to the service it was stored for: the
    /// production item for the production service's origin, otherwise the production item's name,
    /// ':' and the origin ("example.tovrin.companion.session:http://127.0.0.1:8080"). Nothing when
    /// `baseURL` is not an http or https URL with a host.
    static std::optional<std::string> serviceFor(std::string_view baseURL);

    /// The keychain service this store mirrors into; nothing for a memory-only store.
    const std::optional<std::string>& service() const { return service_; }

    /// The token as this process knows it, or nothing when signed out.
    std::optional<std::string> token() const;
    /// Why the item that the keychain holds gave no token when this store was made: a file other
    /// users may read, data that is not UTF-8 text, any other failure of the keychain but one that
    /// this session does not offer (which holds nothing). Nothing when the item was loaded, when
    /// there was none, and once a token has been stored since.
    std::optional<KeychainError> refusal() const;
    /// Replaces the token (nothing signs out; an empty text is a token of zero bytes), then
    /// mirrors it into the keychain item, or deletes the item when signing out. Fails with the
    /// keychain's error when the item could not be made to match, e.g.
    /// KeychainError::Reason::locked when signing out leaves the token in a locked keyring, where
    /// it is found again once the keyring is unlocked. Succeeds for a store without a keychain, and
    /// when a store that overlapped this one mirrored the newest token.
    [[nodiscard]] std::expected<void, KeychainError> store(std::optional<std::string> token);

private:
    std::optional<std::string> service_;
    std::shared_ptr<const Keychain> keychain_;

    mutable std::mutex mutex_;
    std::optional<std::string> current_;
    std::optional<KeychainError> refusal_; ///< guarded by mutex_
    std::uint64_t version_ = 0;            ///< counts stores; guarded by mutex_

    // Overlapping stores mirror one after another, each the newest token, so that the item ends as
    // the token this process holds.
    std::mutex mirrorMutex_;
    std::uint64_t mirroredVersion_ = 0; ///< guarded by mirrorMutex_
};

} // namespace tovrin

#pragma GCC visibility pop
