// tovrin-widgets: hosts the Tovrin widgets on a Linux desktop. It asks the widgets' providers for
// their timelines and shows what they answer. Its drawing commands run in tovrin-widgets-draw, so
// that the status line, the timelines and the rest never load the drawing stack.

#include "helper_program.hpp"
#include "program.hpp"

#include <clocale>

namespace {
constexpr std::string_view drawingProgram = "tovrin-widgets-draw";
}

int main(int argc, char** argv) {
    // Texts of the string tables in the user's language; numbers keep the C locale's form.
    std::setlocale(LC_MESSAGES, "");
    // The drawing program reads the same command line against the same table.
    const tovrin::host::Drawing::Runner handOn = [argv](const tovrin::app::Invocation&) {
        return tovrin::host::runHelperProgram(drawingProgram, argv);
    };
    return tovrin::app::runCommandLine(tovrin::host::program({handOn, handOn, handOn}), argc,
                                       argv);
}
