/*
 * Keeps each service's secret in its own file inside one folder, and uses an item only when folder
 * and file belong to the effective user and are closed to everyone else. Reading refuses anything
 * that fails those checks, with a message that carries the command to mend it, while storing
 * repairs the folder's mode itself before it writes. All three operations derive the file's path
 * from the service in the same way, so they meet on the same item. An absent item is an ordinary
 * result, not an error, for both reading and deleting.
 */
#include "tovrin/file_keychain.hpp"

#include "digest.hpp"
#include "fs/files.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tovrin {

namespace {

constexpr mode_t ownerOnlyFolder = S_IRWXU;

KeychainError failure(std::string what, int error) {
    return KeychainError{KeychainError::Reason::failed, what + ": " + std::strerror(error)};
}

/// Neither the group nor others may read or write it.
bool isPrivate(const struct stat& info) {
    // Any single group or other bit is enough to fail: 0600 and 0700 pass, 0640 and 0701 do not.
    return (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

/// `path` as one word of a shell command, quoted when it holds anything but plain characters.
std::string shellWord(const std::filesystem::path& path) {
    const std::string text = path.string();
    if (text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                               "/._-+") == std::string::npos) {
        return text;
    }
    std::string quoted = "'";
    for (const char c : text) {
        // A single quote cannot be escaped inside single quotes, so the quoting is closed, an
        // escaped quote added and the quoting reopened: `it's` becomes `'it'\''s'`.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

/// The refusal of `what`, whose mode lets others read or write it: what is not used because of it
/// and the command that mends it.
KeychainError openToOthers(const std::string& what, const struct stat& info,
                           std::string_view unused, const std::string& mend) {
    char mode[8];
    // The mask drops the file type bits, so a regular file's 0100644 shows as 0644, and the result
    // is four digits at most, well within the buffer.
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    return KeychainError{KeychainError::Reason::failed,
                         what + " can be read or written by other users (mode " + mode + "), so " +
                             std::string(unused) + ": make it private with `" + mend +
                             "`, or store the token again"};
}

/// The user's login name, or nothing when the system names no user `user`.
std::optional<std::string> loginName(uid_t user) {
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    // An unknown uid is not an error to getpwuid_r: it returns 0 and leaves `found` null, so both
    // must be checked. The name points into `buffer` and has to be copied out before returning.
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        entry.pw_name == nullptr) {
        return std::nullopt;
    }
    return std::string(entry.pw_name);
}

/// The refusal of `what` (at `path`), which belongs to another user than the one running: whose it
/// is, what is not done because of it and how to make it the user's again.
KeychainError notYours(const std::string& what, const std::filesystem::path& path,
                       const struct stat& info, std::string_view undone) {
    const std::string number = "uid " + std::to_string(info.st_uid);
    const auto ownerName = loginName(info.st_uid);
    // The effective user is the one the ownership checks compare with, so the message names that
    // user and not the real one.
    const uid_t user = ::geteuid();
    const std::string you = loginName(user).value_or(std::to_string(user));
    return KeychainError{
        KeychainError::Reason::failed,
        what + " belongs to " + (ownerName ? *ownerName + " (" + number + ")" : number) +
            ", not to you (" + you + "), so " + std::string(undone) +
            ": make it yours with `sudo chown " + (S_ISDIR(info.st_mode) ? "-R " : "") + you + " " +
            shellWord(path) + "`, or have it removed"};
}

/// Makes `folder` and its missing parents, each owner-only, and makes `folder` itself owner-only
/// if it was not; a folder of another user's is refused.
[[nodiscard]] std::expected<void, KeychainError>
makeOwnerOnlyFolder(const std::filesystem::path& folder) {
    std::filesystem::path prefix;
    for (const auto& component : folder) {
        prefix /= component;
        // For `/home/ann/x` this tries `/`, `/home`, `/home/ann` and then the whole path. Those
        // already there answer EEXIST and keep their mode.
        if (::mkdir(prefix.c_str(), ownerOnlyFolder) != 0 && errno != EEXIST) {
            return std::unexpected(failure("cannot make the folder " + prefix.string(), errno));
        }
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        return std::unexpected(failure("cannot read the folder " + folder.string(), errno));
    }
    // EEXIST above is also the answer for a plain file, so the last component may turn out not to
    // be a folder.
    if (!S_ISDIR(info.st_mode)) {
        return std::unexpected(
            KeychainError{KeychainError::Reason::failed, folder.string() + " is not a folder"});
    }
    // Ownership is settled before the chmod, because a privileged process could change the mode of
    // another user's folder without an error.
    if (info.st_uid != ::geteuid()) {
        return std::unexpected(
            notYours("the folder " + folder.string(), folder, info, "no item is stored in it"));
    }
    // Compares all the permission bits, so an existing 0755 folder is narrowed to 0700, and one
    // that an unusual umask left without owner bits gets them back.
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
    // The hash turns any service text, even one with slashes, into a fixed-length file name that
    // cannot lead out of the folder. Changing it would orphan the items already stored.
    return folder_ / sha256Hex(service);
}

std::string FileKeychain::name() const {
    return "the file store in " + folder_.string();
}

std::expected<std::optional<std::string>, KeychainError>
FileKeychain::find(std::string_view service) const {
    // The folder is held open so that its checks and the opening of the item concern the same
    // folder, even if the path is made to name another one meanwhile.
    const fs::FileDescriptor folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen()) {
        // Nothing has been stored yet when the folder does not exist, so this is "no item" and not
        // a failure.
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::nullopt;
        }
        return std::unexpected(failure("cannot open the folder " + folder_.string(), errno));
    }
    struct stat folderInfo {};
    if (::fstat(folder.get(), &folderInfo) != 0) {
        return std::unexpected(failure("cannot read the folder " + folder_.string(), errno));
    }
    if (folderInfo.st_uid != ::geteuid()) {
        return std::unexpected(notYours("the folder " + folder_.string(), folder_, folderInfo,
                                        "the items in it are not used"));
    }
    if (!isPrivate(folderInfo)) {
        return std::unexpected(openToOthers("the folder " + folder_.string(), folderInfo,
                                            "the items in it are not used",
                                            "chmod 700 " + shellWord(folder_)));
    }
    const auto path = file(service);
    auto opened = fs::openRegularFile(folder.get(), path.filename(), path);
    if (!opened) {
        if (opened.error().reason == fs::ReadError::Reason::missing) {
            return std::nullopt;
        }
        return std::unexpected(
            KeychainError{KeychainError::Reason::failed, std::move(opened.error().description)});
    }
    // A private folder is not enough: the file may have been moved in with its old owner and mode,
    // so it passes the same two checks.
    if (opened->info.st_uid != ::geteuid()) {
        return std::unexpected(
            notYours(path.string(), path, opened->info, "the item in it is not used"));
    }
    if (!isPrivate(opened->info)) {
        return std::unexpected(openToOthers(path.string(), opened->info,
                                            "the item in it is not used",
                                            "chmod 600 " + shellWord(path)));
    }
    if (static_cast<std::uintmax_t>(opened->info.st_size) > maximumItemSize) {
        return std::unexpected(
            itemTooLarge(path.string(), static_cast<std::size_t>(opened->info.st_size)));
    }
    // The limit is passed again because the size checked above was taken at opening, and the file
    // may have grown since.
    auto data = fs::readAll(*opened, maximumItemSize);
    if (!data) {
        return std::unexpected(
            KeychainError{KeychainError::Reason::failed, std::move(data.error().description)});
    }
    return std::move(*data);
}

std::expected<void, KeychainError> FileKeychain::deleteItems(std::string_view service) const {
    const auto path = file(service);
    // Neither owner nor mode is checked here, so an item that find refuses can still be removed.
    // Deleting twice succeeds both times.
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
    // Checked before anything is created, and against the limit that find applies, so an item too
    // large to be read back is never written.
    if (data.size() > maximumItemSize) {
        return std::unexpected(itemTooLarge("the new item", data.size()));
    }
    if (auto made = makeOwnerOnlyFolder(folder_); !made) {
        return made;
    }
    const auto path = file(service);
    // Clears what earlier calls left, such as EEXIST from mkdir on a folder already there, which
    // would otherwise be reported as the cause of a failed write.
    errno = 0;
    if (!fs::replaceFile(path, data, /*durable=*/true,
                         std::filesystem::perms::owner_read |
                             std::filesystem::perms::owner_write)) {
        return std::unexpected(failure("cannot write " + path.string(), errno));
    }
    return {};
}

} // namespace tovrin
