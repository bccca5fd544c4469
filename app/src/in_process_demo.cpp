/*
 * Starts the demo service through an entry looked up in a module at run time.
 */
#include "tovrin/app/in_process_demo.hpp"

#include "tovrin/installation.hpp"

#include <stdexcept>
#include <string>

namespace tovrin::app {

std::unique_ptr<demo::RunningDemo> startDemoService() {
    // Looked up once; later calls reuse the result, a failed one included.
    static const auto starter = installation::moduleEntry(demo::demoModule, demo::demoModuleEntry);
    if (!starter) {
        throw std::runtime_error("the demo service cannot be started: " + starter.error() +
                                 " (it comes with the demo service's package)");
    }
    std::unique_ptr<demo::RunningDemo> started;
    // DemoStarter must match the entry's real signature, as the cast checks nothing.
    reinterpret_cast<demo::DemoStarter*> (*starter)(started);
    return started;
}

} // namespace tovrin::app
