#pragma once

#pragma GCC visibility push(default)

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

} // namespace tovrin::fs

#pragma GCC visibility pop
