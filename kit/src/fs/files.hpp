#pragma once

#include <chrono>
#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace tovrin::fs {

/// Owns an open file descriptor (or -1) and closes it.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    /// Closes now; false when close reported an error (a write that did not reach the file).
    bool close();

private:
    int fd_;
};

/// Why a file was not read.
struct ReadError {
    enum class Reason {
        /// Nothing is at the path.
        missing,
        /// Something other than a regular file is: a symbolic link, folder, pipe, device, socket.
        notRegularFile,
        /// The file holds more bytes than the reader takes.
        tooLarge,
        /// Anything else: no permission, an input or output error.
        failed,
    };

    Reason reason = Reason::failed;
    /// What went wrong, naming the file, for a person.
    std::string description;
};

/// A regular file open for reading, with what fstat said of it once it was open.
struct OpenFile {
    FileDescriptor descriptor;
    struct stat info {};
    /// How errors name the file.
    std::filesystem::path name;
};

/// Opens `file` for reading, relative to the open folder `folder` (AT_FDCWD: the working folder);
/// errors name it `name`. A symbolic link in the last component is not followed (folders above it
/// may be links), and a pipe or device does not block the open; only a regular file is handed back.
std::expected<OpenFile, ReadError> openRegularFile(int folder, const std::filesystem::path& file,
                                                   std::filesystem::path name);

/// The bytes of `file` from its start, at most `limit` of them: a file that holds more (by its size
/// when opened, or because it grew since) is ReadError::Reason::tooLarge, and nothing past the
/// limit is read.
std::expected<std::string, ReadError> readAll(const OpenFile& file, std::size_t limit);

/// openRegularFile and readAll in one.
std::expected<std::string, ReadError> readRegularFile(const std::filesystem::path& file,
                                                      std::size_t limit);

/// The whole content of a regular file, or nothing when it cannot be read (see readRegularFile).
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

/// Replaces `file` with `content` atomically: the bytes are written to a new file in the same
/// folder, then renamed over the old one, so a reader sees the old or the new content, never a mix.
/// With `durable`, the data and the folder entry are flushed to the disk before returning.
bool replaceFile(const std::filesystem::path& file, std::string_view content, bool durable = false,
                 std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);

/// Removes the temporary files of replaceFile in `folder` that were last written more than `age`
/// ago, which only a writer that died before its rename leaves behind, and only those whose target
/// file name `isTarget` accepts. Best effort: what cannot be read or removed stays.
void removeStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds age,
                            const std::function<bool(std::string_view target)>& isTarget);

/// The user's base folder named by an XDG variable ("XDG_CACHE_HOME"), or $HOME joined with
/// `fallback` (".cache") when the variable is unset, empty or not absolute.
std::filesystem::path xdgBaseDirectory(const char* variable, std::string_view fallback);

} // namespace tovrin::fs
