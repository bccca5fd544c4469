#pragma once

#include "tovrin/demo/running_demo.hpp"

#include <memory>

namespace tovrin::app {

/// Starts a demo service in this process (--demo), loading the demo module on first use; throws
/// std::runtime_error saying why when the module cannot be loaded or the service cannot listen.
std::unique_ptr<demo::RunningDemo> startDemoService();

} // namespace tovrin::app
