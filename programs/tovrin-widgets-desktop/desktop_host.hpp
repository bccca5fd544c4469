#pragma once

#include "service_choice.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace tovrin::host {

/// What the desktop host shows and where it asks.
struct DesktopOptions {
    std::filesystem::path placements; ///< the placement file it follows
    std::string gameLink;             ///< what the play control opens
    /// The player of player widgets placed without a name (the `player` setting).
    std::optional<std::string> defaultPlayer;
};

/// Runs the desktop host on the display GTK opens until a stop signal (read by
/// widgets::StopSignals, made before any thread starts) or the display closes. Returns the exit
/// status: 0 also when another host already runs in the session, 1 when there is no display.
int runDesktopHost(const DesktopOptions& options, const ServiceChoice& service,
                   const std::stop_token& stop);

} // namespace tovrin::host
