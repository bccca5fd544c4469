#pragma once

// The commands that call the community service: one file per area of its calls, and one for a
// command that does more than call an endpoint.

#include "tovrin/app/command_line.hpp"

#include <string>
#include <vector>

namespace tovrin::tool {

/// The program's options every service command uses: --service, --demo, --as, --timeout, --json.
std::vector<std::string> serviceCallOptions();

// Players, matches and leaderboards (player_commands.cpp).
std::vector<app::Command> playerCommands();
// Clubs and tier boards (community_commands.cpp).
std::vector<app::Command> communityCommands();
// The signed-in account (account_commands.cpp).
std::vector<app::Command> accountCommands();
// Signing in, waiting for the sign-in page (sign_in_command.cpp).
app::Command signInCommand();
// The staff tools (staff_command.cpp).
app::Command staffCommand();

} // namespace tovrin::tool
