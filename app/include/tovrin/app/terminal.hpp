#pragma once

namespace tovrin::app {

/// Whether `descriptor` is a terminal (and not a pipe, a file or a socket).
bool isTerminal(int descriptor);

/// How many columns text written to `descriptor` may take: the terminal's width, else the COLUMNS
/// environment variable when it holds a positive whole number (as shells export it), else 80.
int terminalColumns(int descriptor);

} // namespace tovrin::app
