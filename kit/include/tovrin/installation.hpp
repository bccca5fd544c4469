#pragma once

#include "tovrin/expected.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#pragma GCC visibility push(default)

/// Where the project's data files (faces, message catalogues) are, for an installation that may
/// have been moved: they are found relative to the running program and to the library itself,
/// never at a path fixed when the project was built.
///
/// An installation under PREFIX keeps its programs in PREFIX/bin/ or PREFIX/libexec/tovrin/, its
/// libraries in PREFIX/lib/<triplet>/ and its data under PREFIX/share/tovrin/ (the configured GNU
/// install folders). A program of the build tree uses the build tree's data only, which the build
/// lays out the same way (build/<preset>/share/tovrin/).
namespace tovrin::installation {

/// The folders that may hold the data folder `name` (share/tovrin/NAME), most specific first:
/// the build tree's for a program of the build tree; otherwise the installation of the running
/// program, the installation of this library, then each folder of XDG_DATA_DIRS (default
/// /usr/local/share:/usr/share).
std::vector<std::filesystem::path> dataFolderCandidates(std::string_view name);
/// The first of the candidates that is a folder.
std::optional<std::filesystem::path> dataFolder(std::string_view name);

/// The entry point `symbol` of the module `name`: a shared object that the programs and libraries
/// load only when a command needs what it holds (an image decoder, the demo service), from
/// lib/<triplet>/tovrin/ of the build tree for a program of the build tree, else of the running
/// program's installation, then of this library's. A module is loaded once and stays for the
/// life of the process. The error names the file and what the loader said.
[[nodiscard]] std::expected<void*, std::string> moduleEntry(std::string_view name,
                                                            const char* symbol);
/// Where the project's helper programs (ones that people do not start by name, such as
/// "tovrin-widgets-desktop" or "tovrin-companion") are installed with the running program: beside
/// it (a build tree), then in libexec/tovrin/ of its installation and of this library's.
std::vector<std::filesystem::path> helperFolders();
/// The helper program `name` in the first of helperFolders that holds an executable file of that
/// name; nothing when none does.
std::optional<std::filesystem::path> helperProgram(std::string_view name);
/// The running program, symbolic links resolved; empty when /proc/self/exe cannot be read.
/// helperProgram looks beside it first.
std::filesystem::path runningProgram();

} // namespace tovrin::installation

#pragma GCC visibility pop
