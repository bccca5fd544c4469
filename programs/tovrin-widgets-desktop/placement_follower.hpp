#pragma once

#include <filesystem>
#include <functional>
#include <gio/gio.h>

namespace tovrin::host {

/// Follows the placement file: `changed` runs on the main loop each time the file is replaced,
/// written, moved or removed. The folder is made if it is missing, so that it can be watched while
/// the file comes and goes inside it.
class PlacementFollower {
public:
    PlacementFollower(const std::filesystem::path& file, std::function<void()> changed);
    ~PlacementFollower();
    PlacementFollower(const PlacementFollower&) = delete;
    PlacementFollower& operator=(const PlacementFollower&) = delete;

private:
    std::function<void()> changed_;
    GFileMonitor* monitor_ = nullptr;
};

} // namespace tovrin::host
