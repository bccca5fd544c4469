#pragma once

// The options both programs spell and check alike.

#include "tovrin/app/command_line.hpp"

#include <chrono>
#include <optional>

namespace tovrin::app {

/// --service URL: the community service's API base, an http:// or https:// URL with a host.
Option serviceOption(std::string help);
/// --demo: the demo service started in the process.
Option demoOption(std::string help);
/// --timeout SECONDS: a positive number, the longest one request may take from start to end.
Option timeoutOption();
/// An option whose value is SECONDS as secondsIn reads them, refused otherwise.
Option secondsOption(std::string names, std::string help);
/// A positive number of seconds, fractions allowed, at most a day; nothing for any other text.
std::optional<double> secondsIn(std::string_view text);
/// --json: the answer as the record's JSON.
Option jsonOption();

/// The deadline --timeout gives, when given.
std::optional<std::chrono::milliseconds> timeoutOf(const Invocation& invocation);

/// What every program does with these options before its command runs: refuses --demo together
/// with --service (UsageError) and gives the process's shared HTTP session the --timeout
/// deadline.
void prepareNetwork(const Invocation& invocation);

} // namespace tovrin::app
