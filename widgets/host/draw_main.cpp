// tovrin-widgets-draw: the drawing commands of tovrin-widgets (render, watch, gallery), which
// tovrin-widgets hands on with their command line; it alone of the two links Cairo and Pango.

#include "gallery_command.hpp"
#include "program.hpp"
#include "render_command.hpp"
#include "tovrin/widgets/stop_signals.hpp"
#include "watch_command.hpp"

#include <clocale>

namespace {

using namespace tovrin;

/// A drawing command that waits for the service: SIGINT and SIGTERM cancel what it waits for.
template <auto run> int stoppable(const app::Invocation& invocation) {
    // Before any other thread starts, so that only its own reads the two signals.
    const widgets::StopSignals signals;
    return run(
        host::widgetOptions(invocation), [&] { return host::chooseService(invocation); }, signals);
}

} // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_MESSAGES, "");
    const host::Drawing drawing{
        .render = stoppable<host::runRender>,
        .watch = stoppable<host::runWatch>,
        .gallery =
            [](const app::Invocation& invocation) {
                return host::runGallery(invocation.value("--output").value_or("gallery"));
            },
    };
    return app::runCommandLine(host::program(drawing), argc, argv);
}
