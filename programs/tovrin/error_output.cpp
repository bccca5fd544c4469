/*
 * Prints the tool's errors under its program name and turns a failed API call into exit status 1.
 */
#include "command.hpp"
#include "tovrin/api_error.hpp"
#include "tovrin/app/error_message.hpp"

#include <string>

namespace tovrin::tool {

void printError(std::string_view message) {
    app::printError(programName, {message});
}

void printError(std::initializer_list<std::string_view> lines) {
    app::printError(programName, lines);
}

int reportFailure(const APIError& error) {
    std::string message = error.message();
    // A decoding failure also gets its description, in parentheses after the general message.
    if (const auto* decoding = error.as<APIError::Decoding>()) {
        message += " (" + decoding->description + ')';
    }
    printError(message);
    return 1;
}

} // namespace tovrin::tool
