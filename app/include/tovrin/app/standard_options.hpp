#pragma once

// The options the programs share, each declared once.

#include "tovrin/app/command_line.hpp"

#include <chrono>
#include <string>
#include <vector>

namespace tovrin::app {

/// The options every command that talks to the community service takes, in every program that
/// does: --service URL (an http:// or https:// URL with a host), --demo (the demo service started
/// in the process) and --timeout SECONDS (the longest one request may take from start to end).
struct NetworkOptions {
    Valued<std::string> service;
    Flag demo;
    Valued<std::chrono::milliseconds> timeout;

    /// Their entries for a program's options, --service and --demo explained in its own words.
    std::vector<Option> entries(std::string serviceHelp, std::string demoHelp) const;
    /// Their long names, for Command::programOptions.
    std::vector<std::string> names() const;
};
const NetworkOptions& networkOptions();

/// An option whose value is SECONDS: a positive number, fractions allowed, at most a day, read
/// as milliseconds (at least one, so that a tiny wait still lets a request start).
Valued<std::chrono::milliseconds> secondsOption(std::string names, std::string help);
/// --json: the answer as the record's JSON.
const Flag& jsonOption();

/// What every program does with the network options before a command that takes them runs:
/// refuses --demo together with --service (UsageError) and gives the process's shared HTTP
/// session the --timeout deadline.
void prepareNetwork(const Invocation& invocation);

} // namespace tovrin::app
