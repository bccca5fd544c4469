/*
 * Watches one file through GIO and calls back when its content or presence has changed, passing
 * over the events in between; if the watch cannot be made, it says so and the object stays idle.
 */
#include "placement_follower.hpp"

#include "host_message.hpp"

#include <system_error>

namespace tovrin::host {

PlacementFollower::PlacementFollower(const std::filesystem::path& file,
                                     std::function<void()> changed)
    : changed_(std::move(changed)) {
    std::error_code ignored;
    // A failure here is not reported by itself; the watch is tried either way.
    std::filesystem::create_directories(file.parent_path(), ignored);
    GFile* watched = g_file_new_for_path(file.c_str());
    GError* error = nullptr;
    // With this flag moves arrive as the moved and renamed events that the handler below picks
    // out, instead of as a deletion and a creation.
    monitor_ = g_file_monitor_file(watched, G_FILE_MONITOR_WATCH_MOVES, nullptr, &error);
    g_object_unref(watched);
    if (monitor_ == nullptr) {
        say("cannot follow " + file.string() + ": " + error->message +
            "; restart the host after editing it");
        g_error_free(error);
        return;
    }
    // Swapped, the handler gets the follower as its first argument. The signal keeps this object's
    // address, so the follower must stay where it was built. Plain `CHANGED` events are left out,
    // since a file still being written sends them before its content is complete.
    g_signal_connect_swapped(
        monitor_, "changed",
        G_CALLBACK(+[](PlacementFollower* follower, GFile*, GFile*, GFileMonitorEvent event) {
            // A file replaced whole arrives as a move into place or as a finished write.
            if (event == G_FILE_MONITOR_EVENT_CHANGES_DONE_HINT ||
                event == G_FILE_MONITOR_EVENT_MOVED_IN || event == G_FILE_MONITOR_EVENT_RENAMED ||
                event == G_FILE_MONITOR_EVENT_DELETED || event == G_FILE_MONITOR_EVENT_MOVED_OUT) {
                follower->changed_();
            }
        }),
        this);
}

PlacementFollower::~PlacementFollower() {
    if (monitor_ != nullptr) {
        g_object_unref(monitor_);
    }
}

} // namespace tovrin::host
