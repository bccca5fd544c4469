#include "link_handler.hpp"

#include "error_output.hpp"
#include "helper_program.hpp"
#include "tovrin/app/app_link.hpp"
#include "tovrin/app/child_exit.hpp"
#include "tovrin/app/sign_in_handover.hpp"
#include "tovrin/display_text.hpp"
#include "tovrin/installation.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace tovrin::host {

namespace {

constexpr std::string_view companionName = "tovrin-companion";

/// Runs the companion with `arguments` after its options, without a shell, and waits for it: its
/// exit status, or why it could not run.
[[nodiscard]] std::expected<int, std::string>
runCompanion(const std::vector<std::string>& companionOptions,
             const std::vector<std::string>& arguments) {
    const auto program = companionProgram();
    if (!program) {
        return std::unexpected(program.error());
    }
    // The first word is argv[0], the bare name; the path that is really run is passed to
    // posix_spawn separately.
    std::vector<std::string> words{std::string(companionName)};
    words.insert(words.end(), companionOptions.begin(), companionOptions.end());
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of words, so words must not grow or change from here
    // until the spawn returns.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // Output still in the buffer is written now, so that it appears before anything the companion
    // prints.
    std::cout.flush();
    pid_t child = 0;
    if (const int error =
            posix_spawn(&child, program->c_str(), nullptr, nullptr, argv.data(), environ)) {
        return std::unexpected("cannot start " + program->string() + ": " + std::strerror(error));
    }
    const auto status = app::awaitExit(child, program->string());
    if (!status) {
        return std::unexpected(status.error());
    }
    // A companion ended by a signal gives 128 plus its number, as shells do: SIGTERM, 15, gives
    // 143.
    return WIFEXITED(*status) ? WEXITSTATUS(*status) : 128 + WTERMSIG(*status);
}

/// `text` as a sentence, with a capital first letter.
std::string sentence(std::string text) {
    // Only an ASCII small letter is changed, so a text that begins with a digit or a multi-byte
    // character stays as it is.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

/// Says how the sign-in went, on the terminal and in the companion's window; returns the handler's
/// exit status.
int tellSignIn(bool signedIn, const std::string& message,
               const std::vector<std::string>& companionOptions) {
    if (signedIn) {
        std::cout << displayText(message) << '\n';
    } else {
        printError(message);
    }
    const auto shown = runCompanion(companionOptions, {"notice", sentence(displayText(message))});
    if (!shown) {
        printError(shown.error() + ", so no window says so");
    }
    // A window that could not be shown is reported above but does not change the status: the
    // sign-in itself decides it.
    return signedIn ? 0 : 1;
}

int signIn(const app::SignInLink& link, const std::vector<std::string>& companionOptions) {
    const auto outcome = app::handOverTicket(link.ticket);
    if (!outcome) {
        return tellSignIn(false, outcome.error(), companionOptions);
    }
    // The handover can succeed and still bring back a refusal; then text holds the reason, whereas
    // after a sign-in it holds the name, possibly empty.
    if (!outcome->signedIn) {
        return tellSignIn(false, outcome->text, companionOptions);
    }
    return tellSignIn(
        true, outcome->text.empty() ? std::string("Signed in") : "Signed in as " + outcome->text,
        companionOptions);
}

} // namespace

std::expected<std::filesystem::path, std::string> companionProgram() {
    // An empty variable counts as unset. A chosen path is returned unchecked, so a wrong one shows
    // up when runCompanion tries to start it.
    if (const char* chosen = std::getenv("TOVRIN_COMPANION"); chosen && *chosen != '\0') {
        return std::filesystem::path(chosen);
    }
    if (auto installed = installation::helperProgram(companionName)) {
        return std::move(*installed);
    }
    return std::unexpected(std::string(companionName) +
                           ", the companion window, is not installed beside this program (in " +
                           helperFolders() +
                           "); build with -DTOVRIN_DESKTOP=ON, which needs the Debian package "
                           "libgtk-3-dev");
}

int openAppLink(std::string_view text, const std::vector<std::string>& companionOptions) {
    const auto link = app::parseAppLink(text);
    if (!link) {
        printError("cannot open the link: " + link.error());
        return 2;
    }
    if (const auto* signInLink = std::get_if<app::SignInLink>(&*link)) {
        return signIn(*signInLink, companionOptions);
    }
    // Home is the screen for a link that is neither a sign-in nor a player link.
    std::vector<std::string> screen{"home"};
    if (const auto* player = std::get_if<app::PlayerLink>(&*link)) {
        // A name that begins with "-" follows "--", so that it is never read as an option.
        screen = player->name.starts_with('-')
                     ? std::vector<std::string>{"player", "--", player->name}
                     : std::vector<std::string>{"player", player->name};
    }
    const auto status = runCompanion(companionOptions, screen);
    if (!status) {
        printError(status.error());
        return 1;
    }
    // The handler ends as the companion did; 1 above means that it could not be run at all.
    return *status;
}

} // namespace tovrin::host
