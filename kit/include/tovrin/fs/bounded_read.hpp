#pragma once

// Reading the files a program is given (its settings, its placements, a document to decode, the
// cache, the keychain) so that none can hold it up: the open never waits (a named pipe without a
// writer, a device), only a regular file is read, and never more than a limit of bytes.

#include "tovrin/expected.hpp"
#include "tovrin/fs/file_descriptor.hpp"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>

#pragma GCC visibility push(default)

namespace tovrin::fs {

/// Why a file was not read.
struct ReadError {
    enum class Reason {
        /// Nothing is at the path.
        missing,
        /// Something other than a regular file is: a symbolic link that is not followed, a
        /// folder, a pipe, a device, a socket.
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

/// What an open does with a symbolic link at the file's own name. Links among the folders above
/// it are followed either way.
enum class FinalLink {
    /// Refused: the file at the name is the one meant (a cache file, a keychain item).
    refused,
    /// Followed to the file it names, which must be a regular file too (a settings file that a
    /// dotfile manager links).
    followed,
};

/// A regular file open for reading, with what fstat said of it once it was open.
struct OpenFile {
    FileDescriptor descriptor;
    struct stat info {};
    /// How errors name the file.
    std::filesystem::path name;
};

/// Opens `file` for reading, relative to the open folder `folder` (AT_FDCWD: the working folder);
/// errors name it `name` (and what a followed link leads to). A pipe or device does not block the
/// open; only a regular file is handed back.
[[nodiscard]] std::expected<OpenFile, ReadError>
openRegularFile(int folder, const std::filesystem::path& file, std::filesystem::path name,
                FinalLink link = FinalLink::refused);

/// The bytes of `file` from its start, at most `limit` of them: a file that holds more (by its size
/// when opened, or because it grew since) is ReadError::Reason::tooLarge, and nothing past the
/// limit is read.
[[nodiscard]] std::expected<std::string, ReadError> readAll(const OpenFile& file,
                                                            std::size_t limit);

/// The bytes of the stream `descriptor` (standard input, a pipe) up to its end, at most `limit` of
/// them: a stream that holds more is ReadError::Reason::tooLarge, read no further than one byte
/// past the limit. Errors name it `name`.
[[nodiscard]] std::expected<std::string, ReadError> readStream(int descriptor, std::size_t limit,
                                                               std::string_view name);

/// openRegularFile and readAll in one.
[[nodiscard]] std::expected<std::string, ReadError>
readRegularFile(const std::filesystem::path& file, std::size_t limit,
                FinalLink link = FinalLink::refused);

} // namespace tovrin::fs

#pragma GCC visibility pop
