/*
 * Replaces a file in one step: the bytes go to a temporary file, which is renamed over the target
 * only after every write and the close succeeded. The first error is kept and skips the steps that
 * remain, and a failure after the opening removes the temporary file.
 */
#include "output_file.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tovrin::host {

std::expected<void, std::string> replaceOutputFile(const std::filesystem::path& path,
                                                   std::string_view bytes) {
    const auto failure = [&](int error) {
        return std::unexpected("cannot write " + path.string() + ": " + std::strerror(error));
    };
    std::filesystem::path temporary = path;
    temporary += ".part-" + std::to_string(::getpid());
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0) {
        return failure(errno);
    }
    int error = 0;
    // write may take only a part: 4096 of 10000 bytes leave 5904 for the next round. An
    // interrupted call leaves the rest unchanged and is repeated.
    for (std::string_view left = bytes; !left.empty() && error == 0;) {
        const auto written = ::write(file, left.data(), left.size());
        if (written < 0 && errno != EINTR) {
            error = errno;
        } else if (written > 0) {
            left.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    if (::close(file) != 0 && error == 0) {
        error = errno;
    }
    // Each error is kept before the temporary file is removed, which may succeed and set none.
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return failure(error);
    }
    return {};
}

} // namespace tovrin::host
