/*
 * Issues and checks the secrets behind a sign-in. issueTicket stores a challenge under a random
 * ticket, exchange trades that ticket and the matching verifier for a random session token, and
 * playerOf and revoke work on the token afterwards. Both maps are guarded by one mutex. Expired
 * entries are swept when a new entry of the same kind is added, so every lookup also checks the
 * expiry itself. For route handlers, signedInPlayer joins bearerToken and playerOf into a player
 * or a 401.
 */
#include "sign_in.hpp"

#include "tovrin/demo/sign_in_page.hpp"

#include <array>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace tovrin::demo {

namespace {

std::string base64url(const unsigned char* bytes, std::size_t size) {
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    std::uint32_t buffer = 0;
    int bits = 0;
    // Bits queue up in buffer and leave six at a time from the top. At most 5 wait when a byte
    // arrives, so 13 low bits matter and older ones may shift out of the 32. The single byte 0xFF
    // gives "_" for its first six bits, and the two left over become 110000, "w".
    for (std::size_t i = 0; i < size; ++i) {
        buffer = (buffer << 8) | bytes[i];
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            text.push_back(alphabet[(buffer >> bits) & 0x3f]);
        }
    }
    // The last one to five bits are padded with zeros on the right. 32 bytes are 256 bits: 42 full
    // characters and 4 bits over, 43 characters in all.
    if (bits > 0) {
        text.push_back(alphabet[(buffer << (6 - bits)) & 0x3f]);
    }
    return text;
}

/// 32 random bytes from the system's generator, as base64url: unguessable tickets and tokens.
std::string randomText() {
    std::array<unsigned char, 32> bytes{};
    // A failure throws, so a buffer still holding zeros is never turned into a token.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the system's random generator failed");
    }
    return base64url(bytes.data(), bytes.size());
}

// CRYPTO_memcmp takes the same time wherever the texts differ. It reads a.size() bytes from both
// sides, so the lengths must be compared first.
bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

std::string challengeOf(std::string_view verifier) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(verifier.data(), verifier.size(), digest.data(), &length, EVP_sha256(),
                   nullptr) != 1) {
        throw std::runtime_error("SHA-256 is not available");
    }
    // The array has room for the largest digest; only the length bytes written, 32 for SHA-256,
    // are encoded.
    return base64url(digest.data(), length);
}

std::string SignInBook::issueTicket(std::string challenge, std::string player,
                                    std::int64_t nowSeconds) {
    // Drawn before the lock is taken, so a throw leaves the book unchanged.
    std::string ticket = randomText();
    const std::lock_guard lock(mutex_);
    std::erase_if(tickets_,
                  [&](const auto& entry) { return entry.second.expiresAt <= nowSeconds; });
    // The ticket is copied into the map because it is also the return value. Issued at second
    // 1000, it works up to 1299 and is refused from 1300.
    tickets_.emplace(ticket,
                     Ticket{std::move(challenge), std::move(player), nowSeconds + ticketLifetime});
    return ticket;
}

std::variant<IssuedSession, Reply>
SignInBook::exchange(std::string_view ticket, std::string_view verifier, std::int64_t nowSeconds) {
    const std::string challenge = challengeOf(verifier);
    const std::lock_guard lock(mutex_);
    const auto found = tickets_.find(ticket);
    if (found == tickets_.end() || found->second.expiresAt <= nowSeconds) {
        if (found != tickets_.end()) {
            tickets_.erase(found);
        }
        return problemReply(400, "Bad Request",
                            "The ticket is unknown, used or expired: sign in again");
    }
    // The contents are moved out first because erase destroys the entry. Erasing before the
    // comparison is what makes a wrong verifier use up the ticket, so nobody can try a second one.
    const Ticket issued = std::move(found->second);
    tickets_.erase(found);
    if (!sameText(issued.challenge, challenge)) {
        return problemReply(400, "Bad Request",
                            "The verifier does not match the challenge the sign-in began with");
    }
    IssuedSession session{randomText(), nowSeconds + sessionLifetime};
    std::erase_if(sessions_,
                  [&](const auto& entry) { return entry.second.expiresAt <= nowSeconds; });
    sessions_.emplace(session.token, Session{issued.player, session.expiresAt});
    return session;
}

std::optional<std::string> SignInBook::playerOf(std::string_view token,
                                                std::int64_t nowSeconds) const {
    // An expired session is only reported as absent here; its removal waits for the next
    // successful exchange.
    const std::lock_guard lock(mutex_);
    const auto found = sessions_.find(token);
    if (found == sessions_.end() || found->second.expiresAt <= nowSeconds) {
        return std::nullopt;
    }
    return found->second.player;
}

void SignInBook::revoke(std::string_view token) {
    const std::lock_guard lock(mutex_);
    // An unknown or already revoked token changes nothing, so the call can be repeated.
    if (const auto found = sessions_.find(token); found != sessions_.end()) {
        sessions_.erase(found);
    }
}

std::optional<std::string> bearerToken(const RecordedRequest& request) {
    const auto header = request.header("Authorization");
    constexpr std::string_view scheme = "Bearer ";
    // A header holding just the scheme and its space counts as no token.
    if (!header || header->size() <= scheme.size()) {
        return std::nullopt;
    }
    // The scheme's name is case-insensitive.
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        const char c = (*header)[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        const char wanted = scheme[i] >= 'A' && scheme[i] <= 'Z'
                                ? static_cast<char>(scheme[i] - 'A' + 'a')
                                : scheme[i];
        if (lower != wanted) {
            return std::nullopt;
        }
    }
    return header->substr(scheme.size());
}

std::variant<std::string, Reply> signedInPlayer(const SignInBook& book, const RouteRequest& call) {
    const auto token = bearerToken(call.request);
    std::optional<std::string> player;
    if (token) {
        player = book.playerOf(*token, call.nowSeconds);
    }
    if (player) {
        return std::move(*player);
    }
    // Both cases are 401 with the same WWW-Authenticate header; only the explanation depends on
    // whether a token was sent.
    Reply reply = token ? problemReply(401, "Unauthorized",
                                       "The session token is not valid or has expired: sign in "
                                       "again")
                        : problemReply(401, "Unauthorized", "Sign in to use this call");
    reply.headers.push_back({"WWW-Authenticate", "Bearer"});
    return reply;
}

} // namespace tovrin::demo
