/*
 * Finds helper programs by their place relative to the running executable, not through PATH; both
 * the search and the message about it start from the folder of runningProgram.
 */
#include "installed_program.hpp"

#include <string>
#include <unistd.h>

namespace tovrin::host {

std::filesystem::path runningProgram() {
    std::error_code error;
    // With an error_code, a failed read gives an empty path instead of an exception.
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

std::optional<std::filesystem::path> helperProgram(std::string_view name) {
    const std::filesystem::path folder = runningProgram().parent_path();
    for (const auto& candidate : {folder / name, folder / ".." / "libexec" / "tovrin" / name}) {
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::string helperFolders() {
    return runningProgram().parent_path().string() + " or its ../libexec/tovrin/";
}

} // namespace tovrin::host
