#include "tovrin/installation.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <system_error>
#include <unistd.h>

// The build defines TOVRIN_BUILD_TREE and the install folders relative to the prefix:
// TOVRIN_INSTALL_BINDIR, TOVRIN_INSTALL_LIBDIR, TOVRIN_INSTALL_LIBEXECDIR, TOVRIN_INSTALL_DATADIR.

namespace tovrin::installation {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view projectFolder = "tovrin";

/// `path` without symbolic links and `..`, or nothing when it does not exist.
std::optional<fs::path> canonical(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::canonical(path, error);
    if (error) {
        return std::nullopt;
    }
    return resolved;
}

bool isWithin(const fs::path& path, const fs::path& folder) {
    const auto [end, _] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

/// The prefix of an installation whose folder `folder` is one of the install folders that hold
/// programs or libraries (bin, libexec/tovrin, lib/<triplet>), or nothing.
std::optional<fs::path> prefixOf(const fs::path& folder) {
    const std::array<fs::path, 3> installFolders{
        TOVRIN_INSTALL_BINDIR, fs::path(TOVRIN_INSTALL_LIBEXECDIR) / projectFolder,
        TOVRIN_INSTALL_LIBDIR};
    for (const fs::path& installFolder : installFolders) {
        fs::path prefix = folder;
        for (auto depth = std::distance(installFolder.begin(), installFolder.end()); depth > 0;
             --depth) {
            prefix = prefix.parent_path();
        }
        if (prefix / installFolder == folder) {
            return prefix;
        }
    }
    return std::nullopt;
}

/// The running program, symbolic links resolved.
std::optional<fs::path> programFile() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    return program;
}

/// The file this library was loaded from (the program itself when it is linked in statically).
std::optional<fs::path> libraryFile() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&prefixOf), &info) == 0 || info.dli_fname == nullptr) {
        return std::nullopt;
    }
    return canonical(info.dli_fname);
}

/// The prefixes of the installations that may hold the data, most specific first; for a program
/// of the build tree, the build tree alone.
struct Roots {
    std::vector<fs::path> prefixes;
    bool buildTree = false;
};

Roots roots() {
    const std::optional<fs::path> program = programFile();
    if (const auto buildTree = canonical(TOVRIN_BUILD_TREE);
        program && buildTree && isWithin(*program, *buildTree)) {
        return {{*buildTree}, true};
    }
    Roots found;
    for (const auto& file : {program, libraryFile()}) {
        if (!file) {
            continue;
        }
        const auto prefix = prefixOf(file->parent_path());
        if (prefix && std::find(found.prefixes.begin(), found.prefixes.end(), *prefix) ==
                          found.prefixes.end()) {
            found.prefixes.push_back(*prefix);
        }
    }
    return found;
}

/// XDG_DATA_DIRS's absolute folders, or its default.
std::vector<fs::path> systemDataFolders() {
    const char* value = std::getenv("XDG_DATA_DIRS");
    const std::string list =
        value != nullptr && *value != '\0' ? value : "/usr/local/share:/usr/share";
    std::vector<fs::path> folders;
    std::string::size_type start = 0;
    while (start <= list.size()) {
        const auto end = std::min(list.find(':', start), list.size());
        if (const fs::path folder = list.substr(start, end - start); folder.is_absolute()) {
            folders.push_back(folder);
        }
        start = end + 1;
    }
    return folders;
}

} // namespace

std::vector<fs::path> dataFolderCandidates(std::string_view name) {
    std::vector<fs::path> candidates;
    const Roots found = roots();
    for (const fs::path& prefix : found.prefixes) {
        candidates.push_back(prefix / TOVRIN_INSTALL_DATADIR / projectFolder / name);
    }
    if (!found.buildTree) {
        for (const fs::path& folder : systemDataFolders()) {
            candidates.push_back(folder / projectFolder / name);
        }
    }
    return candidates;
}

std::optional<fs::path> dataFolder(std::string_view name) {
    for (const fs::path& candidate : dataFolderCandidates(name)) {
        std::error_code error;
        if (fs::is_directory(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::expected<void*, std::string> moduleEntry(std::string_view name, const char* symbol) {
    std::vector<fs::path> candidates;
    for (const fs::path& prefix : roots().prefixes) {
        candidates.push_back(prefix / TOVRIN_INSTALL_LIBDIR / projectFolder / name);
    }
    const auto found = std::find_if(candidates.begin(), candidates.end(), [](const fs::path& file) {
        std::error_code error;
        return fs::is_regular_file(file, error);
    });
    if (found == candidates.end()) {
        std::string looked;
        for (const fs::path& candidate : candidates) {
            looked += (looked.empty() ? "" : ", ") + candidate.string();
        }
        return std::unexpected("the module " + std::string(name) +
                               " is not installed (looked for " +
                               (looked.empty() ? "an installation of this program" : looked) + ")");
    }
    // dlerror's text is the calling thread's and the next call's; one caller at a time reads it.
    static std::mutex loading;
    const std::lock_guard lock(loading);
    void* module = ::dlopen(found->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        return std::unexpected("cannot load " + found->string() + ": " + ::dlerror());
    }
    void* entry = ::dlsym(module, symbol);
    if (entry == nullptr) {
        return std::unexpected(found->string() + " has no entry point " + symbol);
    }
    return entry;
}

fs::path runningProgram() {
    return programFile().value_or(fs::path());
}

std::vector<fs::path> helperFolders() {
    std::vector<fs::path> folders{runningProgram().parent_path()};
    const Roots found = roots();
    if (!found.buildTree) {
        for (const fs::path& prefix : found.prefixes) {
            fs::path folder = prefix / TOVRIN_INSTALL_LIBEXECDIR / projectFolder;
            if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
                folders.push_back(std::move(folder));
            }
        }
    }
    return folders;
}

std::optional<fs::path> helperProgram(std::string_view name) {
    for (const fs::path& folder : helperFolders()) {
        if (const fs::path candidate = folder / name; ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace tovrin::installation
