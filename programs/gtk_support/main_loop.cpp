#include "main_loop.hpp"

#include <glib.h>

namespace tovrin::gtk_support {

void onMainLoop(std::function<void()> action) {
    // The destroy function frees the action also when the loop ends before it has run.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer pending) -> gboolean {
            (*static_cast<std::function<void()>*>(pending))();
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(action)),
        [](gpointer pending) { delete static_cast<std::function<void()>*>(pending); });
}

} // namespace tovrin::gtk_support
