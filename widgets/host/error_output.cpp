/*
 * Writes an error as one line on standard error, after the program's name.
 */
#include "error_output.hpp"

#include "tovrin/display_text.hpp"

#include <iostream>

namespace tovrin::host {

void printError(std::string_view message) {
    std::cerr << programName << ": " << displayText(message) << '\n';
}

} // namespace tovrin::host
