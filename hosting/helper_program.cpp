/*
 * Hands the process over to a helper program from the installation, or reports why that failed and
 * returns 1.
 */
#include "helper_program.hpp"

#include "error_output.hpp"
#include "tovrin/installation.hpp"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>

namespace tovrin::host {

std::string helperFolders() {
    std::string text;
    for (const auto& folder : installation::helperFolders()) {
        text += (text.empty() ? "" : " or ") + folder.string();
    }
    return text;
}

int runHelperProgram(std::string_view name, const char* const* arguments) {
    const auto program = installation::helperProgram(name);
    if (!program) {
        printError(std::string(name) + " is not installed beside this program (in " +
                   helperFolders() + ")");
        return 1;
    }
    // Exec replaces the process without the usual flush at exit, so text still buffered in
    // std::cout would be lost.
    std::cout.flush();
    ::execv(program->c_str(), const_cast<char* const*>(arguments));
    // Reached only when execv failed, since on success it does not return.
    printError("cannot start " + program->string() + ": " + std::strerror(errno));
    return 1;
}

} // namespace tovrin::host
