#pragma once

// One writer at a time for a file that programs read, change and replace whole (the settings, the
// desktop's placements): each holds an flock on a lock file beside it, ".NAME.lock", from before
// it reads the file until its replacement is in place, so that concurrent changes all land.

#include "tovrin/fs/file_descriptor.hpp"

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

namespace tovrin::app {

class WriterLock {
public:
    /// Waits until no other writer holds the lock of `file` and takes it; the lock file (and the
    /// folder, when missing) is made. The error names the lock file and why it cannot be taken.
    [[nodiscard]] static std::expected<WriterLock, std::string>
    take(const std::filesystem::path& file);
    /// Takes the lock of `file` when no other writer holds it, else answers nothing at once: for a
    /// program that must never wait, such as the desktop host.
    [[nodiscard]] static std::expected<std::optional<WriterLock>, std::string>
    tryTake(const std::filesystem::path& file);

    /// ".NAME.lock" beside `file`.
    static std::filesystem::path lockFile(const std::filesystem::path& file);

private:
    explicit WriterLock(fs::FileDescriptor held) : held_(std::move(held)) {}

    /// The open lock file; closing it lets the lock go.
    fs::FileDescriptor held_;
};

} // namespace tovrin::app
