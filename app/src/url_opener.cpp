/*
 * Opens a link in the user's desktop by running xdg-open as a child process. A link is first
 * checked against the schemes the caller allows, then handed over as a single argument with no
 * shell in between. openURL goes through all the steps: it starts the child, gets its status from
 * awaitExit and turns that status into success or a message for the user. startOpener and
 * openerOutcome are separate, so a caller can do the waiting itself.
 */
#include "tovrin/app/url_opener.hpp"

#include "tovrin/app/child_exit.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace tovrin::app {

namespace {
std::string_view schemeOf(std::string_view url) {
    const auto colon = url.find("://");
    return colon == std::string_view::npos ? "" : url.substr(0, colon);
}
} // namespace

std::expected<pid_t, std::string> startOpener(std::string_view url,
                                              std::span<const std::string_view> schemes) {
    if (std::ranges::find(schemes, schemeOf(url)) == schemes.end()) {
        // A text without one of our schemes could be read by the opener as an option or a file.
        return std::unexpected("refusing to open \"" + std::string(url) +
                               "\": not a link of a kind this program opens");
    }
    // The argument array needs writable, null-terminated text, and a string_view promises neither.
    std::string link(url);
    char opener[] = "xdg-open";
    char* arguments[] = {opener, link.data(), nullptr};
    // The opener and whatever it starts (a browser, the link's handler) begin with no signal
    // blocked, whatever this program blocks to read its stop signals itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    // The signal mask set above takes effect only with this flag.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t child = 0;
    // Searches PATH for the opener. The error comes back as the return value, so errno is not
    // consulted.
    const int error = posix_spawnp(&child, opener, nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        if (error == ENOENT) {
            return std::unexpected(
                "xdg-open is not installed; install the Debian package xdg-utils, or open the link "
                "yourself");
        }
        return std::unexpected("cannot start xdg-open: " + std::string(std::strerror(error)));
    }
    // The caller now has to wait for this child; otherwise it remains a zombie after it exits.
    return child;
}

std::expected<void, std::string> openerOutcome(int status, std::string_view scheme) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return {};
    }
    // A child ended by a signal has no exit code, so -1 stands in and reaches the general message
    // at the end.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // 127 is the usual status when a command could not be executed, which can show up only after
    // the spawn itself succeeded.
    if (code == 127) {
        return std::unexpected("xdg-open could not be run; install the Debian package "
                               "xdg-utils, or open the link yourself");
    }
    if (code == 3) {
        return std::unexpected("no program on this desktop opens " + std::string(scheme) +
                               ":// links (xdg-open found no handler); open the link yourself");
    }
    return std::unexpected("xdg-open could not open the link (exit status " + std::to_string(code) +
                           ")");
}

std::expected<void, std::string> openURL(std::string_view url,
                                         std::span<const std::string_view> schemes) {
    const auto child = startOpener(url, schemes);
    if (!child) {
        return std::unexpected(child.error());
    }
    const auto status = awaitExit(*child, "xdg-open");
    if (!status) {
        return std::unexpected(status.error());
    }
    return openerOutcome(*status, schemeOf(url));
}

} // namespace tovrin::app
