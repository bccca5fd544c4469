/*
 * Makes text fit for an Exec line in one pass, doubling % and noting on the way whether quotes are
 * needed: `a b` comes out quoted, `ab` unchanged.
 */
#include "desktop_entry.hpp"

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
        // These characters are also in the set above, so a backslash is added only inside quotes.
        if (std::string_view("\"`$\\").find(c) != std::string_view::npos) {
            out += '\\';
        }
        out += c;
    }
    return needsQuotes ? '"' + out + '"' : out;
}

} // namespace tovrin::host
