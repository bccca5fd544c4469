#include "tovrin/app/replaced_file.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrin::app {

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
    std::string temporary = path.string() + ".XXXXXX";
    const int file = ::mkstemp(temporary.data());
    if (file < 0) {
        return failure("no temporary file beside it", errno);
    }
    struct stat existing {};
    const bool written =
        (::stat(path.c_str(), &existing) != 0 || ::fchmod(file, existing.st_mode & 07777) == 0) &&
        ::write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
        ::fsync(file) == 0;
    const int writeError = errno;
    if (::close(file) != 0 || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int cause = written ? errno : writeError;
        ::unlink(temporary.c_str());
        return failure("the new file cannot be put in its place", cause);
    }
    return {};
}

} // namespace tovrin::app
