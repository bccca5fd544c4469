#pragma once

// The commands that call the community service, one file per area of its calls.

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
// The staff tools (staff_command.cpp).
app::Command staffCommand();

} // namespace tovrin::tool
