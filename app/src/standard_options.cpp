/*
 * Defines the command-line options that network commands share, plus --json, and puts their parsed
 * values into effect. Each accessor returns a reference to one function-local static, built on the
 * first call. Every option's own text is checked while it is parsed; prepareNetwork then looks at
 * the options together, rejects a conflicting pair and passes the deadline on to the shared
 * HttpSession.
 */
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

Valued<std::chrono::milliseconds> secondsOption(std::string names, std::string help) {
    Option entry{std::move(names), "SECONDS", std::move(help)};
    // The name is copied out before entry is moved from below, because the parser needs it later
    // for its error message.
    std::string name(entry.longName());
    return Valued<std::chrono::milliseconds>(
        std::move(entry),
        [name = std::move(name)](
            std::string_view text) -> std::expected<std::chrono::milliseconds, std::string> {
            double seconds = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), seconds);
            // from_chars stops at the first character it cannot use, so "5s" parses as 5 and is
            // caught only by the check on end. NaN compares false with both limits, which is why
            // isfinite is tested as well.
            if (error != std::errc{} || end != text.data() + text.size() ||
                !std::isfinite(seconds) || seconds <= 0 || seconds > longestSeconds) {
                return std::unexpected(
                    name + " takes a positive number of seconds (at most 86400), not \"" +
                    std::string(text) + "\"");
            }
            // Rounds to whole milliseconds but never down to zero: 1.5 becomes 1500, while 0.0004
            // rounds to 0 and is raised to 1.
            return std::max(std::chrono::milliseconds(1),
                            std::chrono::milliseconds(std::llround(seconds * 1000)));
        });
}

const NetworkOptions& networkOptions() {
    static const NetworkOptions options{
        .service = textOption(
            Option{"--service", "URL", "the community service's API base URL",
                   [](std::string_view url) -> std::optional<std::string> {
                       // A returned text is the error and nullopt means accepted. This check runs
                       // first, so its message wins over the general one below.
                       if (auto problem = problemWithUserInformation("--service", url)) {
                           return problem;
                       }
                       if (Credentials::serviceFor(url)) {
                           return std::nullopt;
                       }
                       return "--service takes an http:// or https:// URL with a host, not \"" +
                              std::string(url) + "\"";
                   }}),
        .demo = Flag("--demo", "use the demo service, started in this process"),
        .timeout = secondsOption(
            "--timeout", "give up on a request that has not ended after SECONDS (a positive "
                         "number, fractions allowed); without it a request may take 2 minutes, "
                         "and one that stalls for 60 seconds fails"),
    };
    return options;
}

std::vector<Option> NetworkOptions::entries(std::string serviceHelp, std::string demoHelp) const {
    return {service.withHelp(std::move(serviceHelp)), demo.withHelp(std::move(demoHelp)), timeout};
}

std::vector<std::string> NetworkOptions::names() const {
    return longNamesOf({service, demo, timeout});
}

const Flag& jsonOption() {
    static const Flag option(
        "--json", "print the answer as the record's JSON (dates as ISO-8601 text) instead of "
                  "text; as text, a list is a table, tab-separated when standard output is not a "
                  "terminal");
    return option;
}

void prepareNetwork(const Invocation& invocation) {
    const NetworkOptions& network = networkOptions();
    // A command that does not take --demo is treated as having no network options at all.
    if (!invocation.takes(network.demo)) {
        return;
    }
    if (invocation.given(network.demo) && invocation.given(network.service)) {
        throw UsageError("--demo brings its own service; leave out --service");
    }
    // Without --timeout the shared session's options are left untouched.
    if (const auto deadline = invocation.get(network.timeout)) {
        HttpSession::Options options;
        options.deadline = *deadline;
        HttpSession::configureShared(options);
    }
}

} // namespace tovrin::app
