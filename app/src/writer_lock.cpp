#include "tovrin/app/writer_lock.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace tovrin::app {

namespace {

/// Opens the lock file of `file` and takes its lock as `operation` says (LOCK_EX, with or without
/// LOCK_NB): the open lock file, one that is not open when LOCK_NB found the lock held, or why it
/// cannot be taken.
[[nodiscard]] std::expected<fs::FileDescriptor, std::string> lock(const std::filesystem::path& file,
                                                                  int operation) {
    const std::filesystem::path path = WriterLock::lockFile(file);
    const auto failure = [&](std::string_view what) {
        return std::unexpected(path.string() +
                               ", the lock that keeps other programs from changing " +
                               file.filename().string() + " meanwhile, " + std::string(what) +
                               ", so nothing is written");
    };
    std::error_code ignored; // a folder that cannot be made fails the open, which says why
    std::filesystem::create_directories(path.parent_path(), ignored);
    // Neither a link nor a pipe at its name is opened: the lock is a regular file of its own.
    fs::FileDescriptor lockFile(
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600));
    if (!lockFile.isOpen()) {
        return failure(errno == ELOOP ? std::string("is a symbolic link: remove it")
                                      : std::string("cannot be opened: ") + std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(lockFile.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return failure("is not a regular file: remove it");
    }
    while (::flock(lockFile.get(), operation) != 0) {
        if (errno == EWOULDBLOCK) {
            return fs::FileDescriptor();
        }
        if (errno != EINTR) {
            return failure(std::string("cannot be locked: ") + std::strerror(errno));
        }
    }
    return lockFile;
}

} // namespace

std::filesystem::path WriterLock::lockFile(const std::filesystem::path& file) {
    return file.parent_path() / ("." + file.filename().string() + ".lock");
}

std::expected<WriterLock, std::string> WriterLock::take(const std::filesystem::path& file) {
    auto held = lock(file, LOCK_EX);
    if (!held) {
        return std::unexpected(std::move(held.error()));
    }
    return WriterLock(std::move(*held));
}

std::expected<std::optional<WriterLock>, std::string>
WriterLock::tryTake(const std::filesystem::path& file) {
    auto held = lock(file, LOCK_EX | LOCK_NB);
    if (!held) {
        return std::unexpected(std::move(held.error()));
    }
    if (!held->isOpen()) {
        return std::nullopt;
    }
    return std::optional(WriterLock(std::move(*held)));
}

} // namespace tovrin::app
