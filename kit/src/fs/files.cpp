/*
 * Reads regular files within a size limit and replaces files atomically. Reading opens first and
 * then examines the open descriptor, so the checks and the bytes concern the same file; the
 * failures carry a reason and a text naming the file. Writing goes through a temporary file beside
 * the target, and the name pattern it uses is the one the clean-up of stale temporaries parses
 * back, so the two must change together.
 */
#include "fs/files.hpp"

#include "text/byte_size.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <pwd.h>
#include <unistd.h>

namespace tovrin::fs {

namespace {

// write may take fewer bytes than it is offered, so each round drops what was taken and offers the
// rest. A signal that interrupts it before any byte is written is no failure.
bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

ReadError readFailure(ReadError::Reason reason, std::string_view file, std::string_view what) {
    return ReadError{reason, std::string(file) + " " + std::string(what)};
}

ReadError tooLarge(std::string_view file, std::size_t limit) {
    return readFailure(ReadError::Reason::tooLarge, file,
                       "holds more than " + text::describeSize(limit));
}

/// The bytes of `descriptor` up to its end, or tooLarge once it gives a byte past `limit`;
/// `expected` is how many it likely holds.
[[nodiscard]] std::expected<std::string, ReadError>
readBounded(int descriptor, std::size_t limit, std::string_view name, std::size_t expected) {
    std::string content;
    content.reserve(expected);
    char buffer[65536];
    while (true) {
        // At the limit, one more byte tells a file or stream that holds more.
        const std::size_t wanted =
            content.size() < limit ? std::min(sizeof buffer, limit - content.size()) : 1;
        const ssize_t count = ::read(descriptor, buffer, wanted);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(
                readFailure(ReadError::Reason::failed, name,
                            std::string("cannot be read: ") + std::strerror(errno)));
        }
        if (count == 0) {
            return content;
        }
        // Checked before the append, so the content never grows past the limit.
        if (content.size() == limit) {
            return std::unexpected(tooLarge(name, limit));
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
}

/// "NAME (a link to TARGET)" when `file` in `folder` is a symbolic link, else "NAME".
std::string withLinkTarget(int folder, const std::filesystem::path& file,
                           const std::filesystem::path& name) {
    char target[4096];
    const ssize_t length = ::readlinkat(folder, file.c_str(), target, sizeof target);
    // readlinkat fails on a name that is not a link, which leaves the plain name. It writes no
    // terminating zero, so the text is built from the length.
    if (length <= 0) {
        return name.string();
    }
    return name.string() + " (a link to " + std::string(target, static_cast<std::size_t>(length)) +
           ")";
}

// replaceFile writes ".NAME.XXXXXX" beside NAME; mkostemp fills in the six characters.
constexpr std::string_view temporarySuffix = ".XXXXXX";

/// NAME of a temporary file name ".NAME.XXXXXX" as replaceFile makes them, or nothing.
std::optional<std::string_view> targetOfTemporary(std::string_view name) {
    // The shortest match has 9 characters: a dot, one character of NAME and the 7 of the suffix.
    // In ".a.Ab12Cd" the second dot is at 9 - 7 = 2, "Ab12Cd" is the unique part, and the target
    // is the 9 - 1 - 7 = 1 character after the first dot, "a".
    if (name.size() < 2 + temporarySuffix.size() || name.front() != '.' ||
        name[name.size() - temporarySuffix.size()] != '.') {
        return std::nullopt;
    }
    const auto unique = name.substr(name.size() - temporarySuffix.size() + 1);
    const bool filledIn = std::ranges::all_of(unique, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
    if (!filledIn) {
        return std::nullopt;
    }
    return name.substr(1, name.size() - 1 - temporarySuffix.size());
}

} // namespace

std::string_view fileKindName(mode_t mode) {
    if (S_ISREG(mode)) {
        return "a regular file";
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISLNK(mode)) {
        return "a symbolic link";
    }
    return "something else";
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far is closed first, or it would leak; the check for
        // self-assignment keeps that from closing the very one being moved.
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

bool FileDescriptor::close() {
    const int fd = fd_;
    // Given up before closing, so the destructor cannot close the same number again, which by then
    // may belong to another file. The result is false when nothing was open, too.
    fd_ = -1;
    return fd >= 0 && ::close(fd) == 0;
}

std::expected<OpenFile, ReadError> openRegularFile(int folder, const std::filesystem::path& file,
                                                   std::filesystem::path name, FinalLink link) {
    // O_NONBLOCK: opening a pipe without a writer, or a device, returns at once instead of waiting.
    const int flags =
        O_RDONLY | O_CLOEXEC | O_NONBLOCK | (link == FinalLink::refused ? O_NOFOLLOW : 0);
    // A relative path is resolved against `folder`, an open folder's descriptor or AT_FDCWD for
    // the working directory; `name` serves the error texts alone.
    OpenFile opened{FileDescriptor(::openat(folder, file.c_str(), flags)), {}, std::move(name)};
    // What the name leads to, when it is a followed link that does not end at a regular file.
    const auto named = [&] {
        return link == FinalLink::followed ? withLinkTarget(folder, file, opened.name)
                                           : opened.name.string();
    };
    if (!opened.descriptor.isOpen()) {
        // Saved at once, since named() calls readlinkat, which can overwrite errno.
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            return std::unexpected(
                readFailure(ReadError::Reason::missing, named(), "does not exist"));
        }
        if (error == ELOOP) {
            return std::unexpected(readFailure(
                ReadError::Reason::notRegularFile, named(),
                link == FinalLink::refused ? "is a symbolic link" : "is a loop of symbolic links"));
        }
        if (error == ENXIO) { // a socket
            return std::unexpected(
                readFailure(ReadError::Reason::notRegularFile, named(), "is not a regular file"));
        }
        return std::unexpected(
            readFailure(ReadError::Reason::failed, named(),
                        std::string("cannot be opened: ") + std::strerror(error)));
    }
    // Asks the descriptor, not the path: the name may lead to another file by now, while this
    // describes the one that will be read.
    if (::fstat(opened.descriptor.get(), &opened.info) != 0) {
        return std::unexpected(
            readFailure(ReadError::Reason::failed, opened.name.string(),
                        std::string("cannot be examined: ") + std::strerror(errno)));
    }
    if (!S_ISREG(opened.info.st_mode)) {
        return std::unexpected(readFailure(ReadError::Reason::notRegularFile, named(),
                                           "is " + std::string(fileKindName(opened.info.st_mode)) +
                                               ", not a regular file"));
    }
    return opened;
}

std::expected<std::string, ReadError> readStream(int descriptor, std::size_t limit,
                                                 std::string_view name) {
    return readBounded(descriptor, limit, name, 0);
}

std::expected<std::string, ReadError> readAll(const OpenFile& file, std::size_t limit) {
    const auto size = static_cast<std::uintmax_t>(std::max<off_t>(file.info.st_size, 0));
    // Refuses by the recorded size before reading or reserving memory; readBounded still enforces
    // the limit on what actually arrives.
    if (size > limit) {
        return std::unexpected(tooLarge(file.name.string(), limit));
    }
    // The size when opened is only where to start: the file may have grown since.
    return readBounded(file.descriptor.get(), limit, file.name.string(),
                       static_cast<std::size_t>(size));
}

std::expected<std::string, ReadError> readRegularFile(const std::filesystem::path& file,
                                                      std::size_t limit, FinalLink link) {
    auto opened = openRegularFile(AT_FDCWD, file, file, link);
    if (!opened) {
        return std::unexpected(std::move(opened.error()));
    }
    return readAll(*opened, limit);
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    // The largest size_t as the limit means none in practice.
    auto content = readRegularFile(file, std::numeric_limits<std::size_t>::max());
    if (!content) {
        return std::nullopt;
    }
    return std::move(*content);
}

bool replaceFile(const std::filesystem::path& file, std::string_view content, bool durable,
                 std::filesystem::perms mode) {
    const std::filesystem::path folder = file.parent_path();
    // The same folder keeps both names on one file system, without which rename could not replace
    // the target in one step.
    std::string aside =
        (folder / ("." + file.filename().string() + std::string(temporarySuffix))).string();
    FileDescriptor fd(::mkostemp(aside.data(), O_CLOEXEC));
    if (!fd.isOpen()) {
        return false;
    }
    // mkostemp creates the file for its owner alone; fchmod then sets the exact mode, which the
    // umask does not narrow. The flush comes before the rename, so that a crash cannot leave the
    // new name on data that never reached the disk.
    const bool written = ::fchmod(fd.get(), static_cast<mode_t>(mode)) == 0 &&
                         writeAll(fd.get(), content) && (!durable || ::fsync(fd.get()) == 0);
    // close stands first so that it runs whatever happened before, and its own error counts as a
    // failed write. The target is untouched unless the rename succeeds.
    if (!fd.close() || !written || ::rename(aside.c_str(), file.c_str()) != 0) {
        ::unlink(aside.c_str());
        return false;
    }
    // The rename is an entry in the folder, which needs a flush of its own. A false from here
    // comes after the rename: readers already see the new content.
    if (durable) {
        FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        return directory.isOpen() && ::fsync(directory.get()) == 0;
    }
    return true;
}

void removeStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds age,
                            const std::function<bool(std::string_view target)>& isTarget) {
    struct CloseListing {
        void operator()(DIR* listing) const { ::closedir(listing); }
    };
    const std::unique_ptr<DIR, CloseListing> listing(::opendir(folder.c_str()));
    if (!listing) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        const auto target = targetOfTemporary(name);
        if (!target || !isTarget(*target)) {
            continue;
        }
        struct stat info {};
        // A link is examined itself, not followed, and is left alone as no regular file. The age
        // must be exceeded: with 3600 seconds, a file written exactly 3600 seconds ago stays.
        if (::fstatat(::dirfd(listing.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && now - info.st_mtime > age.count()) {
            ::unlinkat(::dirfd(listing.get()), entry->d_name, 0);
        }
    }
}

std::filesystem::path xdgBaseDirectory(const char* variable, std::string_view fallback) {
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') {
        return value;
    }
    const char* home = std::getenv("HOME");
    // The user database stands in for an unset or empty HOME; if that has no entry either, the
    // fallback is joined to "/".
    if (home == nullptr || home[0] == '\0') {
        if (const passwd* user = ::getpwuid(::getuid()); user != nullptr) {
            home = user->pw_dir;
        }
    }
    return std::filesystem::path(home != nullptr ? home : "/") / fallback;
}

} // namespace tovrin::fs
