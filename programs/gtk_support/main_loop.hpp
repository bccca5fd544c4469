#pragma once

#include <functional>

namespace tovrin::gtk_support {

/// Runs `action` once on the thread of the default main loop, as soon as it is idle; callable from
/// any thread. What `action` touches must still live then: callers hand it a weak reference.
void onMainLoop(std::function<void()> action);

} // namespace tovrin::gtk_support
