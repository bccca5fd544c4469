/*
 * Builds Exec line arguments and deletes entries from disk; the two functions are independent and
 * share no state.
 */
#include "desktop_entry.hpp"

#include "error_output.hpp"
#include "tovrin/display_text.hpp"

#include <iostream>

namespace tovrin::host {

std::string execArgument(std::string_view text) {
    std::string out;
    bool needsQuotes = text.empty();
    for (const char c : text) {
        if (c == '%') {
            out += "%%";
            continue;
        }
        if (std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos) {
            needsQuotes = true;
        }
        // These four characters are also in the set above, so a backslash only ever appears inside
        // quotes: 50% "a" becomes "50%% \"a\"".
        if (std::string_view("\"`$\\").find(c) != std::string_view::npos) {
            out += '\\';
        }
        out += c;
    }
    return needsQuotes ? '"' + out + '"' : out;
}

int removeDesktopEntry(const std::filesystem::path& path, std::string_view what,
                       std::string_view afterwards) {
    std::error_code error;
    if (!std::filesystem::remove(path, error)) {
        // remove also returns false when there was nothing to delete, and only error tells the
        // cases apart; a second removal therefore still exits with 0.
        if (error) {
            printError(path.string() + ": cannot be removed: " + error.message());
            return 1;
        }
        std::cout << "no " << what << " at " << displayText(path.string()) << '\n';
        return 0;
    }
    std::cout << "removed " << displayText(path.string()) << afterwards << '\n';
    return 0;
}

} // namespace tovrin::host
