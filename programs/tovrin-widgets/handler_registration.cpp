#include "handler_registration.hpp"

#include "desktop_entry.hpp"
#include "error_output.hpp"
#include "handler_entry.hpp"
#include "tovrin/app/child_exit.hpp"
#include "tovrin/app/replaced_file.hpp"
#include "tovrin/app/settings.hpp"
#include "tovrin/build_settings.hpp"
#include "tovrin/display_text.hpp"
#include "tovrin/installation.hpp"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves the declaration of environ to the program; passing it to the spawn lets xdg-mime
// see the same XDG folders as this process.
extern char** environ;

namespace tovrin::host {

namespace {

constexpr std::string_view schemeType = "x-scheme-handler/tovrinmc";

std::filesystem::path userEntry() {
    return app::userDataHome() / "applications" / handlerEntryName();
}

/// Runs `xdg-mime default ENTRY x-scheme-handler/tovrinmc` without a shell; why it failed, if it
/// did.
std::optional<std::string> makeDefault() {
    // posix_spawnp takes pointers to non-const char, so the words are held in strings of their
    // own, which must outlive the call.
    std::string program = "xdg-mime";
    std::string verb = "default";
    std::string entry = handlerEntryName();
    std::string type(schemeType);
    char* arguments[] = {program.data(), verb.data(), entry.data(), type.data(), nullptr};
    pid_t child = 0;
    // The spawn functions return the error number rather than setting errno, so the result itself
    // is compared and described.
    if (const int error =
            posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ)) {
        if (error == ENOENT) {
            return "xdg-mime is not installed (Debian package xdg-utils)";
        }
        return "cannot start xdg-mime: " + std::string(std::strerror(error));
    }
    const auto status = app::awaitExit(child, program);
    if (!status) {
        return status.error();
    }
    // A child ended by a signal has no exit status and is reported as -1.
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        return "xdg-mime default failed (exit status " +
               std::to_string(WIFEXITED(*status) ? WEXITSTATUS(*status) : -1) + ")";
    }
    return std::nullopt;
}

} // namespace

std::string handlerEntryName() {
    return std::string(build_settings::applicationIdentifier) + ".desktop";
}

std::string handlerEntry(const std::filesystem::path& program) {
    std::string entry(handlerEntryTemplate);
    // The template must contain the placeholder: without it find gives npos and replace throws
    // std::out_of_range.
    const auto at = entry.find(handlerProgramPlaceholder);
    entry.replace(at, handlerProgramPlaceholder.size(), execArgument(program.string()));
    return entry;
}

int registerHandler() {
    const std::filesystem::path program = installation::runningProgram();
    if (program.empty()) {
        printError(
            "cannot tell where this program lives (/proc/self/exe), so no entry can name it");
        return 1;
    }
    const std::filesystem::path entry = userEntry();
    // The file comes before the default, because xdg-mime is given only the entry's name. If
    // makeDefault then fails, the written entry stays, and the printed command can finish the work
    // by hand.
    if (const auto written = app::replaceFileWhole(entry, handlerEntry(program)); !written) {
        printError(written.error());
        return 1;
    }
    std::cout << "wrote " << displayText(entry.string()) << '\n';
    if (const auto problem = makeDefault()) {
        printError(*problem + ", so the entry is not yet the default for tovrinmc:// links; run `" +
                   "xdg-mime default " + handlerEntryName() + " " + std::string(schemeType) +
                   "` once it is");
        return 1;
    }
    std::cout << "tovrinmc:// links open with " << displayText(program.string()) << " open\n";
    return 0;
}

int unregisterHandler() {
    // Only the entry is handled here; no xdg-mime call undoes the default.
    return removeDesktopEntry(
        userEntry(), "handler entry",
        "; tovrinmc:// links open with the installed handler, if there is one");
}

} // namespace tovrin::host
