/*
 * Asks the system and the environment what the terminal is like, with a fallback for when they do
 * not tell.
 */
#include "tovrin/app/terminal.hpp"

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tovrin::app {

namespace {

constexpr int defaultColumns = 80;

} // namespace

bool isTerminal(int descriptor) {
    return ::isatty(descriptor) == 1;
}

int terminalColumns(int descriptor) {
    winsize size{};
    // A terminal can report zero columns; that falls through to COLUMNS just as a failed call
    // does.
    if (::ioctl(descriptor, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    if (const char* columns = std::getenv("COLUMNS")) {
        const std::string_view text(columns);
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Anything after the digits, as in "80x", rejects the whole value.
        if (error == std::errc() && end == text.data() + text.size() && value > 0) {
            return value;
        }
    }
    return defaultColumns;
}

TerminalType terminalType() {
    const char* name = std::getenv("TERM");
    if (name == nullptr || *name == '\0') {
        return TerminalType::unnamed;
    }
    return std::string_view(name) == "dumb" ? TerminalType::dumb : TerminalType::capable;
}

} // namespace tovrin::app
