// tovrin-widgets: hosts the Tovrin widgets on a Linux desktop. It asks the widgets' providers for
// their timelines and shows what they answer. What it draws, other programs draw (program.hpp),
// so that the status line, the timelines and the rest never load the drawing stack.

#include "helper_program.hpp"
#include "program.hpp"
#include "render_command.hpp"

#include <clocale>

namespace {
constexpr std::string_view drawingProgram = "tovrin-widgets-draw";
}

int main(int argc, char** argv) {
    // Texts of the string tables in the user's language; numbers keep the C locale's form.
    std::setlocale(LC_MESSAGES, "");
    // The drawing program reads the same command line against the same table.
    const tovrin::host::Drawing::Runner handOn =
        [argv](const tovrin::app::Invocation&) -> tovrin::app::Action {
        return [argv] { return tovrin::host::runHelperProgram(drawingProgram, argv); };
    };
    const tovrin::host::Drawing drawing{
        .render =
            tovrin::host::withStopSignals<tovrin::host::drawingOptions, tovrin::host::runRender>,
        .watch = handOn,
        .gallery = handOn,
    };
    return tovrin::app::runCommandLine(tovrin::host::program(drawing), argc, argv);
}
