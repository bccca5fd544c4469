#include "tovrin/app/standard_options.hpp"

#include "tovrin/app/settings.hpp"
#include "tovrin/credentials.hpp"
#include "tovrin/http_session.hpp"

#include <charconv>
#include <cmath>

namespace tovrin::app {

namespace {

/// The longest wait: a day, far beyond any request, and well inside what a clock can add.
constexpr double longestSeconds = 24 * 60 * 60;

} // namespace

std::optional<double> secondsIn(std::string_view text) {
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(seconds) ||
        seconds <= 0 || seconds > longestSeconds) {
        return std::nullopt;
    }
    return seconds;
}

Option secondsOption(std::string names, std::string help) {
    std::string name = names;
    return Option{std::move(names), "SECONDS", std::move(help),
                  [name](std::string_view text) -> std::optional<std::string> {
                      if (secondsIn(text)) {
                          return std::nullopt;
                      }
                      return name + " takes a positive number of seconds (at most 86400), not \"" +
                             std::string(text) + "\"";
                  }};
}

Option serviceOption(std::string help) {
    return Option{"--service", "URL", std::move(help),
                  [](std::string_view url) -> std::optional<std::string> {
                      if (auto problem = problemWithUserInformation("--service", url)) {
                          return problem;
                      }
                      if (Credentials::serviceFor(url)) {
                          return std::nullopt;
                      }
                      return "--service takes an http:// or https:// URL with a host, not \"" +
                             std::string(url) + "\"";
                  }};
}

Option demoOption(std::string help) {
    return Option{"--demo", "", std::move(help)};
}

Option timeoutOption() {
    return secondsOption(
        "--timeout", "give up on a request that has not ended after SECONDS (a positive number, "
                     "fractions allowed); without it a request may take 2 minutes, and one that "
                     "stalls for 60 seconds fails");
}

Option jsonOption() {
    return Option{"--json", "",
                  "print the answer as the record's JSON (dates as ISO-8601 text) instead of "
                  "text; as text, a list is a table, tab-separated when standard output is not a "
                  "terminal"};
}

std::optional<std::chrono::milliseconds> timeoutOf(const Invocation& invocation) {
    const auto text = invocation.value("--timeout");
    const auto seconds = text ? secondsIn(*text) : std::nullopt;
    if (!seconds) {
        return std::nullopt;
    }
    // At least a millisecond, so that a tiny timeout still allows the request to start.
    return std::max(std::chrono::milliseconds(1),
                    std::chrono::milliseconds(std::llround(*seconds * 1000)));
}

void prepareNetwork(const Invocation& invocation) {
    if (invocation.given("--demo") && invocation.given("--service")) {
        throw UsageError("--demo brings its own service; leave out --service");
    }
    if (const auto deadline = timeoutOf(invocation)) {
        HttpSession::Options options;
        options.deadline = *deadline;
        HttpSession::configureShared(options);
    }
}

} // namespace tovrin::app
