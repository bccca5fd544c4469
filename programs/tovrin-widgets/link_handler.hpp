#pragma once

// `tovrin-widgets open LINK`: the desktop's handler of tovrinmc:// links (its desktop entry's Exec
// line). Home and player links open the companion window; the sign-in page's return link hands its
// ticket to the waiting `tovrin sign-in`, and the window says how that went.

#include "tovrin/expected.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::host {

/// The companion window's program: $TOVRIN_COMPANION when set, else the one installed with this
/// program; fails saying where it looked.
[[nodiscard]] std::expected<std::filesystem::path, std::string> companionProgram();

/// Opens `link` (refusing any text but the system's tovrinmc:// links, with a message that never
/// repeats a ticket). `companionOptions` go first on the companion's command line (the network
/// options the handler was given, as given: the companion reads the settings itself). Returns the
/// exit status.
int openAppLink(std::string_view link, const std::vector<std::string>& companionOptions);

} // namespace tovrin::host
