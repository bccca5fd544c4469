/*
 * Joins the lines, each passed through displayText, into one string before writing it to standard
 * error.
 */
#include "tovrin/app/error_message.hpp"

#include "tovrin/display_text.hpp"

#include <iostream>
#include <string>

namespace tovrin::app {

void printError(std::string_view program, std::initializer_list<std::string_view> lines) {
    std::string text = std::string(program) + ": ";
    // Empty before the first line, so newlines fall only between lines.
    const char* between = "";
    for (const std::string_view line : lines) {
        text += between + displayText(line);
        between = "\n";
    }
    std::cerr << text << '\n';
}

} // namespace tovrin::app
