/*
 * Builds the `token` command, whose actions store, remove or report the session token of one
 * service in the user's keychain. action() wraps each of them the same way: it loads the settings
 * with --service laid over them, derives the service's key and calls set, clear or status, whose
 * result is the exit status. set gets its token from readToken, which reads a terminal without
 * echo or a pipe in one block and checks the text before anything is stored. The terminal's saved
 * state is shared with a signal handler, so the order of steps in readHiddenLine matters.
 */
#include "token_command.hpp"

#include "command.hpp"
#include "stop_signals.hpp"
#include "tovrin/app/settings.hpp"
#include "tovrin/app/standard_options.hpp"
#include "tovrin/credentials.hpp"
#include "tovrin/display_text.hpp"
#include "tovrin/user_keychain.hpp"

#include <csignal>
#include <expected>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace tovrin::tool {

namespace {

// The characters of a bearer token (RFC 6750): nothing else can travel in the header.
bool isTokenCharacter(char c) {
    // Plain range comparisons keep the locale out of it. No byte of a multi-byte UTF-8 character
    // matches, so an accepted token is pure ASCII.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("-._~+/=").find(c) != std::string_view::npos;
}

// Shared with the signal handler, which receives nothing but the signal's number. It must be
// filled before the handler is installed, or the handler would apply zeroed settings to the
// terminal.
termios savedTerminal{};

// Gives the echo back, then lets the signal end the process as it would have without this handler.
// It may call only what POSIX allows in a signal handler, as these three functions are; writing to
// a stream here would not be.
void restoreTerminalAndStop(int signal) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    // Without the default action back in place, the raise would run this handler again instead of
    // ending the process.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

/// One line from the terminal without echoing it.
std::string readHiddenLine() {
    constexpr std::string_view prompt = "Session token: ";
    std::string line;
    // With no settings to read there is nothing to change or restore, so the line is read plainly.
    if (::tcgetattr(STDIN_FILENO, &savedTerminal) != 0) {
        std::cerr << prompt << std::flush;
        std::getline(std::cin, line);
        return line;
    }
    termios quiet = savedTerminal;
    // Only the echo goes; line editing stays with the terminal, so backspace works and Enter ends
    // the line.
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    using Handler = void (*)(int);
    Handler previous[std::size(stopSignals)];
    // Installed before the echo is switched off: a signal arriving between the two steps in the
    // other order would leave the user's shell silent.
    for (std::size_t index = 0; index < std::size(stopSignals); ++index) {
        previous[index] = std::signal(stopSignals[index], restoreTerminalAndStop);
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    // Asked once nothing typed shows and a stop signal gives the echo back.
    std::cerr << prompt << std::flush;
    // End of input without any text leaves the line empty, which readToken reports as no token.
    std::getline(std::cin, line);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    // Put back only after the echo is restored, for the same reason in reverse.
    for (std::size_t index = 0; index < std::size(stopSignals); ++index) {
        std::signal(stopSignals[index], previous[index]);
    }
    // The user's Enter was not echoed, so the cursor still stands behind the prompt.
    std::cerr << '\n';
    return line;
}

// Returns the token or the message to print. Both ways of reading meet in the same three checks:
// empty, too long, wrong characters.
[[nodiscard]] std::expected<std::string, std::string> readToken() {
    std::string token;
    if (::isatty(STDIN_FILENO)) {
        token = readHiddenLine();
    } else {
        // Enough for the longest token, its line end ("\r\n") and one byte that tells a longer one.
        token.resize(Keychain::maximumItemSize + 3);
        std::cin.read(token.data(), static_cast<std::streamsize>(token.size()));
        // Cuts the buffer to what arrived, as the rest is zero bytes. With a limit of 16384 the
        // buffer is 16387: a token of 16385 bytes plus "\r\n" just fills it, is stripped to 16385
        // and is refused as too long.
        token.resize(static_cast<std::size_t>(std::cin.gcount()));
        // The line end that ends the one line is not part of the token.
        if (token.ends_with('\n')) {
            token.pop_back();
        }
        // Tested on its own, so a lone "\r" goes as well. Only one line end is removed: "abc\n\n"
        // keeps a "\n" and fails the character check.
        if (token.ends_with('\r')) {
            token.pop_back();
        }
    }
    if (token.empty()) {
        return std::unexpected(std::string("no token on standard input (`tovrin token clear` "
                                           "removes the stored one)"));
    }
    // Also bounds a line typed at the terminal, which is read without a limit.
    if (token.size() > Keychain::maximumItemSize) {
        return std::unexpected("the token on standard input is longer than " +
                               std::to_string(Keychain::maximumItemSize) +
                               " bytes, the most a stored token may hold");
    }
    for (const char c : token) {
        if (!isTokenCharacter(c)) {
            // The message leaves out the text it refuses, as that may be a mistyped secret.
            return std::unexpected(std::string(
                "that is not a session token: one line of letters, digits and - . _ ~ + / ="));
        }
    }
    return token;
}

// Stores the token only after readToken has accepted it, so bad input leaves an earlier token in
// place.
int set(const UserKeychain& keychain, const std::string& service) {
    const auto token = readToken();
    if (!token) {
        printError(token.error());
        return 1;
    }
    if (const auto stored = keychain.replace(service, *token); !stored) {
        printError("could not store the token for " + service + ": " + stored.error().description);
        return 1;
    }
    // Looked up after storing, both to name the keychain that took the token and to prove that it
    // can be found; otherwise the action fails although replace succeeded.
    const Keychain* holder = keychain.holder(service);
    if (holder == nullptr) {
        printError("the token for " + service + " was stored but cannot be read back");
        return 1;
    }
    std::cout << "Stored the token for " << service << " in " << holder->name() << ".\n";
    return 0;
}

int clear(const UserKeychain& keychain, const std::string& service) {
    // Asked before the deletion, since afterwards no keychain would hold the item and the message
    // could not name one.
    const Keychain* holder = keychain.holder(service);
    if (const auto cleared = keychain.deleteItems(service); !cleared) {
        // Gets its own message because the token still exists and will be found again, which a
        // plain failure would not tell the user.
        if (cleared.error().reason == KeychainError::Reason::locked) {
            printError("the token for " + service +
                       " is not removed: the keyring is locked and still holds it, and it is "
                       "found again once the keyring is unlocked. Unlock the keyring (log in to "
                       "the desktop, or unlock it in its password manager), then run `tovrin "
                       "token clear` again.");
        } else {
            printError("could not remove the token for " + service + ": " +
                       cleared.error().description);
        }
        return 1;
    }
    // Having nothing to remove counts as success, so clear can be repeated with status 0.
    if (holder == nullptr) {
        std::cout << "No token was stored for " << service << ".\n";
    } else {
        std::cout << "Removed the token for " << service << " from " << holder->name() << ".\n";
    }
    return 0;
}

int status(const UserKeychain& keychain, const std::string& service) {
    // Read exactly as the client reads it when it starts.
    const Credentials credentials(service);
    const Keychain* holder = keychain.holder(service);
    // Both are needed: the credentials show that the token can be read, the holder says where it
    // is.
    if (credentials.token() && holder != nullptr) {
        std::cout << "A token is stored for " << service << " in " << holder->name() << ".\n";
        return 0;
    }
    // Tells the reasons for having no token apart: an item exists but gives none, the lookup
    // itself failed, or there is no item. All three end with status 1.
    if (holder != nullptr) {
        std::cout << "The item of " << service << " in " << holder->name()
                  << " is not UTF-8 text, so it reads as no token.\n";
    } else if (const auto found = keychain.find(service); !found) {
        std::cout << "No token can be read for " << service << ": "
                  << displayText(found.error().description) << ".\n";
    } else {
        std::cout << "No token is stored for " << service << ".\n";
    }
    return 1;
}

/// A token action: on the token of the settings' service, or with --service URL that service's.
app::Command action(std::string name, std::string summary,
                    int (*run)(const UserKeychain&, const std::string&)) {
    // The actions differ only in their texts and in `run`, a plain function pointer that the
    // closures copy.
    return app::Command{
        .name = std::move(name),
        .summary = std::move(summary),
        .takes = "no arguments but --service URL (a token is read from standard input, never "
                 "from the command line)",
        .run = [run](const app::Invocation& invocation) -> app::Action {
            // The URL is taken from the invocation now, but the settings are loaded only when the
            // action runs.
            return [run, url = invocation.get(app::networkOptions().service)] {
                // Without --service, the service of the settings (the production service
                // unless set).
                const auto settings =
                    app::Settings::load(url ? app::SettingOptions{{&app::setting::service, *url}}
                                            : app::SettingOptions{});
                settings.requireUsable();
                // The key comes from Credentials::serviceFor for every action, so set, clear and
                // status meet at the same item for the same service setting.
                return run(*UserKeychain::shared(), *Credentials::serviceFor(settings.get(app::setting::service)));
            };
        },
        // Not echoed: it may be a token typed where it does not belong.
        .secretWords = true,
    };
}

} // namespace

// A further action needs a function with the signature that action() takes and an entry among the
// subcommands. --service is the one program option named, as it is the only one action() reads.
app::Command tokenCommand() {
    return app::Command{
        .name = "token",
        .summary = "Store, remove or check the session token in the user's keychain.",
        .description =
            R"(Keeps the session token with which the kit signs its requests to the community service.

The token goes to the Secret Service (the desktop keyring) when the session offers one, and
otherwise to an owner-only file under $XDG_DATA_HOME/tovrin/keychain/ (~/.local/share/...). A
folder or file there that other users can read or write is not used until it is made private again
(status says how) or the token is stored again.

A token belongs to one service. Without --service it is the token of the service the settings
name (`tovrin settings`; the production service unless set); with --service URL (the service's
API base, as tovrin-widgets takes it) it is the token of that URL's origin, kept in an item of its
own, which tovrin-widgets --service URL signs its requests with.
)",
        .programOptions = app::longNamesOf({app::networkOptions().service}),
        .subcommands =
            {
                action("set",
                       "Reads the token from standard input (one line of at most 16384 bytes; at "
                       "a terminal it is not echoed) and stores it in place of any earlier one. "
                       "The token is never taken from the command line.",
                       set),
                action("clear",
                       "Removes the stored token. A locked keyring keeps it (nothing here unlocks "
                       "it), which clear then says; unlock the keyring and clear again.",
                       clear),
                action("status",
                       "Says whether a token is stored and where, never the token itself. The "
                       "exit status is 0 when a token is stored and 1 when none can be read.",
                       status),
            },
        .subcommandNoun = "action",
    };
}

} // namespace tovrin::tool
