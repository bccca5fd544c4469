#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace tovrin {

/// Holds the session token with which the client signs its requests. Any number of threads may read
/// it while another replaces it; the lock is held only for the copy of the text.
class Credentials {
public:
    /// A store that lives in memory only and starts without a token.
    Credentials() = default;
    Credentials(const Credentials&) = delete;
    Credentials& operator=(const Credentials&) = delete;

    /// The token as this process knows it, or nothing when signed out.
    std::optional<std::string> token() const;
    /// Replaces the token; nothing signs out. An empty text is a token of zero bytes.
    void store(std::optional<std::string> token);

private:
    mutable std::mutex mutex_;
    std::optional<std::string> current_;
};

} // namespace tovrin
