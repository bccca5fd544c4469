#pragma once

#include "tovrin/keychain.hpp"

#include <filesystem>

#pragma GCC visibility push(default)

namespace tovrin {

/// A keychain of files for sessions without a Secret Service: one file per service in one folder,
/// holding the item's bytes and nothing else. A file is named by the SHA-256 of its service name,
/// so that no service name ("../x", "a/b", "") can address a file outside the folder. The folder
/// is made owner-only (0700), each file is owner-only (0600) and replaced atomically and durably.
class FileKeychain final : public Keychain {
public:
    explicit FileKeychain(std::filesystem::path folder);

    /// The user's folder: "tovrin/keychain" in $XDG_DATA_HOME (default ~/.local/share).
    static std::filesystem::path userFolder();

    const std::filesystem::path& folder() const { return folder_; }
    /// The file that holds the item of `service`.
    std::filesystem::path file(std::string_view service) const;

    std::string name() const override;
    [[nodiscard]] std::expected<std::optional<std::string>, KeychainError>
    find(std::string_view service) const override;
    [[nodiscard]] std::expected<void, KeychainError>
    deleteItems(std::string_view service) const override;
    [[nodiscard]] std::expected<void, KeychainError> add(std::string_view service,
                                                         std::string_view data) const override;

private:
    std::filesystem::path folder_;
};

} // namespace tovrin

#pragma GCC visibility pop
