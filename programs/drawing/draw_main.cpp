// tovrin-widgets-draw: the drawing commands of tovrin-widgets that draw again and again from the
// network (watch) or from a demo service of their own (gallery); tovrin-widgets hands them on
// with their command line. It links both the network and the drawing stack.

#include "gallery_command.hpp"
#include "program.hpp"
#include "render_command.hpp"
#include "watch_command.hpp"

#include <clocale>

int main(int argc, char** argv) {
    using namespace tovrin;
    std::setlocale(LC_MESSAGES, "");
    const host::Drawing drawing{
        .render = host::withStopSignals<host::drawingOptions, host::runRender>,
        .watch = host::withStopSignals<host::watchingOptions, host::runWatch>,
        .gallery = [](const app::Invocation& invocation) -> app::Action {
            return [folder = invocation.get(host::galleryFolderOption()).value_or("gallery")] {
                return host::runGallery(folder);
            };
        },
    };
    return app::runCommandLine(host::program(drawing), argc, argv);
}
