#pragma once

#include "tovrin/expected.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#pragma GCC visibility push(default)

namespace tovrin {

/// Why a keychain operation failed.
struct KeychainError {
    enum class Reason {
        /// This session offers no such keychain: no session bus, no Secret Service, no keyring.
        unavailable,
        /// The keyring is locked. Nothing asks the user to unlock it.
        locked,
        /// Anything else: an input or output error, a refusal, no answer in time.
        failed,
    };

    Reason reason = Reason::failed;
    /// What went wrong, for a person. It never holds the bytes of an item.
    std::string description;

    bool operator==(const KeychainError&) const = default;
};

/// A store of secrets with one item per service name, holding bytes: bytes in, bytes out. Every
/// operation may be called from any thread and ends in bounded time.
class Keychain {
public:
    /// The most bytes an item holds (16 KiB): `add` refuses more, and `find` refuses a stored item
    /// that holds more, without reading it whole when it can.
    static constexpr std::size_t maximumItemSize = 16 * 1024;

    virtual ~Keychain() = default;

    /// Where the items are kept, for people: "the Secret Service", "the file store in /…".
    virtual std::string name() const = 0;
    /// The bytes of the item of `service`, or nothing when there is no item.
    [[nodiscard]] virtual std::expected<std::optional<std::string>, KeychainError>
    find(std::string_view service) const = 0;
    /// Deletes every item of `service`; succeeds when there was none.
    [[nodiscard]] virtual std::expected<void, KeychainError>
    deleteItems(std::string_view service) const = 0;
    /// Adds an item of `service` holding `data`, in place of any earlier one.
    [[nodiscard]] virtual std::expected<void, KeychainError> add(std::string_view service,
                                                                 std::string_view data) const = 0;

    /// Makes `data` the item of `service`, or removes the item when `data` is absent: deletes the
    /// service's items, then adds the new one even when the delete failed. The outcome is the
    /// add's, or the delete's when there is nothing to add.
    [[nodiscard]] std::expected<void, KeychainError>
    replace(std::string_view service, std::optional<std::string_view> data) const;

protected:
    /// The refusal of an item of `size` bytes, more than maximumItemSize, kept in `where`.
    static KeychainError itemTooLarge(std::string_view where, std::size_t size);
};

} // namespace tovrin

#pragma GCC visibility pop
