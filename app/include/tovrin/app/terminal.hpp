#pragma once

namespace tovrin::app {

/// Whether `descriptor` is a terminal (and not a pipe, a file or a socket).
bool isTerminal(int descriptor);

/// How many columns text written to `descriptor` may take: the terminal's width, else the COLUMNS
/// environment variable when it holds a positive whole number (as shells export it), else 80.
int terminalColumns(int descriptor);

/// What the TERM environment variable says the terminal understands.
enum class TerminalType {
    unnamed, ///< TERM is unset or empty: nothing is known of it
    dumb,    ///< TERM=dumb: plain characters, no escape sequences at all
    capable, ///< any other name: escape sequences for colours and the cursor
};

TerminalType terminalType();

} // namespace tovrin::app
