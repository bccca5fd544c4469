#include "tovrin/file_keychain.hpp"

#include "digest.hpp"
#include "fs/files.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrin {

namespace {

constexpr mode_t ownerOnlyFolder = S_IRWXU;

KeychainError failure(std::string what, int error) {
    return KeychainError{KeychainError::Reason::failed, what + ": " + std::strerror(error)};
}

/// Makes `folder` and its missing parents, each owner-only, and makes `folder` itself owner-only
/// if it was not.
std::expected<void, KeychainError> makeOwnerOnlyFolder(const std::filesystem::path& folder) {
    std::filesystem::path prefix;
    for (const auto& component : folder) {
        prefix /= component;
        if (::mkdir(prefix.c_str(), ownerOnlyFolder) != 0 && errno != EEXIST) {
            return std::unexpected(failure("cannot make the folder " + prefix.string(), errno));
        }
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        return std::unexpected(failure("cannot read the folder " + folder.string(), errno));
    }
    if (!S_ISDIR(info.st_mode)) {
        return std::unexpected(
            KeychainError{KeychainError::Reason::failed, folder.string() + " is not a folder"});
    }
    if ((info.st_mode & 07777) != ownerOnlyFolder &&
        ::chmod(folder.c_str(), ownerOnlyFolder) != 0) {
        return std::unexpected(failure("cannot make " + folder.string() + " owner-only", errno));
    }
    return {};
}

} // namespace

FileKeychain::FileKeychain(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path FileKeychain::userFolder() {
    return fs::xdgBaseDirectory("XDG_DATA_HOME", ".local/share") / "tovrin" / "keychain";
}

std::filesystem::path FileKeychain::file(std::string_view service) const {
    return folder_ / sha256Hex(service);
}

std::string FileKeychain::name() const {
    return "the file store in " + folder_.string();
}

std::expected<std::optional<std::string>, KeychainError>
FileKeychain::find(std::string_view service) const {
    const auto path = file(service);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::nullopt;
        }
        return std::unexpected(failure("cannot read " + path.string(), errno));
    }
    auto data = fs::readWholeFile(path);
    if (!data) {
        return std::unexpected(
            KeychainError{KeychainError::Reason::failed, "cannot read " + path.string()});
    }
    return data;
}

std::expected<void, KeychainError> FileKeychain::deleteItems(std::string_view service) const {
    const auto path = file(service);
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return {};
        }
        return std::unexpected(failure("cannot delete " + path.string(), errno));
    }
    // The removal reaches the disk, so that a token signed out of stays gone after a crash.
    if (const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

std::expected<void, KeychainError> FileKeychain::add(std::string_view service,
                                                     std::string_view data) const {
    if (auto made = makeOwnerOnlyFolder(folder_); !made) {
        return made;
    }
    const auto path = file(service);
    errno = 0;
    if (!fs::replaceFile(path, data, /*durable=*/true,
                         std::filesystem::perms::owner_read |
                             std::filesystem::perms::owner_write)) {
        return std::unexpected(failure("cannot write " + path.string(), errno));
    }
    return {};
}

} // namespace tovrin
