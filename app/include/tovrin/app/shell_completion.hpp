#pragma once

// Completion scripts for bash, zsh and fish, written from a program's command table: its commands
// at every level, the options each command takes, and the values of options and words that take
// one of a few (or a file).

#include "tovrin/app/command_line.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tovrin::app {

enum class Shell { bash, zsh, fish };

std::optional<Shell> shellNamed(std::string_view name);

/// The script that completes the program's command lines in `shell`: for bash a file for
/// bash-completion's completions folder (or to source), for zsh a `#compdef` file for a folder of
/// $fpath (or to source), for fish a file for a vendor_completions.d folder (or to source).
std::string completionScriptOf(const Program& program, Shell shell);

/// `completion SHELL` (bash, zsh or fish): prints the completion script for that shell; `program`
/// names the program in its help.
Command completionCommand(const std::string& program);

} // namespace tovrin::app
