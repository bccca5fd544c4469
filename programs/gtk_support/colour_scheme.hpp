#pragma once

#include <cstdint>
#include <functional>
#include <optional>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GVariant GVariant;
typedef struct _GCancellable GCancellable;

namespace tovrin::gtk_support {

/// Whether the desktop prefers dark: the desktop portal's colour-scheme setting, followed as it
/// changes; else (no portal, or no preference) GTK's dark-theme preference. Made and used on the
/// thread of the main loop, after GTK has started.
class DesktopColourScheme {
public:
    /// `changed` runs on the main loop whenever `dark()` changes.
    explicit DesktopColourScheme(std::function<void()> changed);
    ~DesktopColourScheme();
    DesktopColourScheme(const DesktopColourScheme&) = delete;
    DesktopColourScheme& operator=(const DesktopColourScheme&) = delete;

    bool dark() const { return dark_; }

private:
    void portalScheme(GVariant* value);
    void decide();

    std::function<void()> changed_;
    bool dark_ = false;
    std::optional<std::uint32_t> portalScheme_;
    GDBusConnection* bus_ = nullptr;
    GCancellable* cancellable_ = nullptr; ///< the first Read, cancelled with the follower
    unsigned portalSubscription_ = 0;
    unsigned long settingsHandlers_[2] = {0, 0};
};

} // namespace tovrin::gtk_support
