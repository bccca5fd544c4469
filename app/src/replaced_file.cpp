/*
 * Replaces a file's contents as a whole, so that a reader finds either the old text or the new,
 * never half of it. `replaceFileWhole` makes the folder, asks `replaced` which file is really
 * meant, fills a temporary file beside that one and renames it into place. Failures come back as
 * text that names the path.
 */
#include "tovrin/app/replaced_file.hpp"

#include "tovrin/fs/file_kind.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrin::app {

namespace {

/// The file that a replacement of `path` takes the place of: `path` itself, or the regular file a
/// link there leads to, so that the link stays. Whatever else stands there is refused, before
/// anything is made beside it.
[[nodiscard]] std::expected<std::filesystem::path, std::string>
replaced(const std::filesystem::path& path) {
    struct stat info {};
    // `lstat` looks at a link itself and not at what it leads to. Nothing at the path is fine: the
    // file is then made there.
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return path;
        }
        return std::unexpected(path.string() + " cannot be examined: " + std::strerror(errno));
    }
    if (S_ISREG(info.st_mode)) {
        return path;
    }
    const auto refused = [&](std::string_view what) {
        return std::unexpected(path.string() + " " + std::string(what) +
                               ", so it is not written: only a regular file is replaced");
    };
    if (!S_ISLNK(info.st_mode)) {
        return refused("is " + std::string(fs::fileKindName(info.st_mode)));
    }
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    // This fills `info` anew, so the check below judges the link's target.
    if (error || ::stat(target.c_str(), &info) != 0) {
        return refused("is a symbolic link that leads to no file");
    }
    if (!S_ISREG(info.st_mode)) {
        return refused("is a symbolic link to " + target.string() + ", which is " +
                       std::string(fs::fileKindName(info.st_mode)));
    }
    return target;
}

} // namespace

std::expected<void, std::string> replaceFileWhole(const std::filesystem::path& path,
                                                  std::string_view text) {
    const auto failure = [&](std::string_view what, int error) {
        return std::unexpected(path.string() + ": cannot be written (" + std::string(what) +
                               "): " + std::strerror(error));
    };
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        return failure("its folder cannot be made", error.value());
    }
    const auto file = replaced(path);
    if (!file) {
        return std::unexpected(file.error());
    }
    // The temporary file must share the target's folder, because a rename cannot cross file
    // systems. `mkstemp` replaces the X's in this string, which afterwards holds the real name.
    std::string temporary = file->string() + ".XXXXXX";
    const int temporaryFile = ::mkstemp(temporary.data());
    if (temporaryFile < 0) {
        return failure("no temporary file beside it", errno);
    }
    struct stat existing {};
    // `mkstemp` makes a file only its owner can use, so an existing file's mode is copied over; a
    // new file keeps the narrow one. A short write counts as failure, and the data is synced
    // before the rename can expose it.
    const bool written =
        (::stat(file->c_str(), &existing) != 0 ||
         ::fchmod(temporaryFile, existing.st_mode & 07777) == 0) &&
        ::write(temporaryFile, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
        ::fsync(temporaryFile) == 0;
    // Saved because `close` may overwrite `errno`.
    const int writeError = errno;
    // `close` stands first so that the descriptor is closed even after a failed write; the rename
    // happens only when everything before it succeeded.
    if (::close(temporaryFile) != 0 || !written ||
        ::rename(temporary.c_str(), file->c_str()) != 0) {
        // Read before `unlink`, which may change `errno`.
        const int cause = written ? errno : writeError;
        ::unlink(temporary.c_str());
        return failure("the new file cannot be put in its place", cause);
    }
    return {};
}

} // namespace tovrin::app
