/*
 * Puts the program's name before a message and passes both to the application library's error
 * printer.
 */
#include "error_output.hpp"

#include "tovrin/app/error_message.hpp"

namespace tovrin::host {

void printError(std::string_view message) {
    app::printError(programName, {message});
}

} // namespace tovrin::host
