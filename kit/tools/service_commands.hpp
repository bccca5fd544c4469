#pragma once

// The commands that call the community service, one per area of its calls.

#include <span>
#include <string_view>

namespace tovrin::tool {

// Players, matches and leaderboards (player_commands.cpp).
int statusCommand(std::span<const std::string_view> arguments);
int searchCommand(std::span<const std::string_view> arguments);
int playerCommand(std::span<const std::string_view> arguments);
int ladderCommand(std::span<const std::string_view> arguments);
int eloCommand(std::span<const std::string_view> arguments);
int playerTiersCommand(std::span<const std::string_view> arguments);
int matchCommand(std::span<const std::string_view> arguments);
int matchesCommand(std::span<const std::string_view> arguments);
int leaderboardCommand(std::span<const std::string_view> arguments);

// Clubs and tier boards (community_commands.cpp).
int clubCommand(std::span<const std::string_view> arguments);
int clubsCommand(std::span<const std::string_view> arguments);
int tiersCommand(std::span<const std::string_view> arguments);

// The signed-in account (account_commands.cpp).
int meCommand(std::span<const std::string_view> arguments);
int signInCommand(std::span<const std::string_view> arguments);
int signOutCommand(std::span<const std::string_view> arguments);

// The staff tools (staff_command.cpp).
int staffCommand(std::span<const std::string_view> arguments);

} // namespace tovrin::tool
