#pragma once

// What the commands that call the community service share: the options that choose the service
// (--service URL, --demo, --as NAME), the output form (--json), and sending one call with its
// answer printed or its error reported.

#include "answer_text.hpp"
#include "command.hpp"
#include "json_output.hpp"
#include "tovrin/api_client.hpp"
#include "tovrin/demo/demo_service.hpp"
#include "tovrin/json/codec.hpp"

#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace tovrin::tool {

/// How many entries a call that takes --limit asks for unless told.
inline constexpr std::int64_t defaultLimit = 20;

/// The usage lines every service command's help ends with.
extern const std::string_view serviceOptionsHelp;

struct UsageError {
    std::string message;
};

/// The words and options of a service command. Options may stand anywhere; "--" ends them.
class ServiceArguments {
public:
    /// Reads the common options and the command's own `valueOptions` (each "--name VALUE" or
    /// "--name=VALUE"); throws UsageError for anything else that starts with "-".
    ServiceArguments(std::span<const std::string_view> arguments,
                     std::span<const std::string_view> valueOptions);

    const std::vector<std::string_view>& words() const { return words_; }
    bool help() const { return help_; }
    bool json() const { return json_; }
    bool demo() const { return demo_; }
    /// --service URL, when given.
    const std::optional<std::string>& service() const { return service_; }
    /// The value of one of the command's own options.
    std::optional<std::string> option(std::string_view name) const;
    /// The value of an option as a whole number; throws UsageError when it is not one.
    std::optional<std::int64_t> integerOption(std::string_view name) const;
    /// --limit N, or defaultLimit; throws UsageError unless N is a positive whole number.
    std::int64_t limit() const;

    /// Connects to the service the options name: the production service, --service URL (signed
    /// with the token stored for that URL's origin), or a demo service started in this process
    /// (signed in as --as NAME through its sign-in page, or not signed in). Throws
    /// std::runtime_error when the demo service cannot start or the sign-in fails.
    std::shared_ptr<const APIClient> connect();

private:
    std::vector<std::string_view> words_;
    std::vector<std::pair<std::string, std::string>> options_;
    std::optional<std::string> service_;
    std::optional<std::string> signInAs_;
    bool demo_ = false;
    bool help_ = false;
    bool json_ = false;
    std::unique_ptr<demo::DemoService> demoService_;
};

/// Sends `endpoint` and prints its answer as text (a list as a table, noting when `limit` may
/// have cut it short) or, with --json, as its JSON.
template <class Record>
int sendAndPrint(const APIClient& client, const Endpoint<Record>& endpoint,
                 const ServiceArguments& call, std::optional<std::int64_t> limit = std::nullopt) {
    const auto answer = client.send(endpoint);
    if (!answer) {
        return reportFailure(answer.error());
    }
    if (call.json()) {
        return printJSON(*answer) ? 0 : 1;
    }
    writeAnswer(std::cout, *answer,
                TextContext{.now = now(),
                            .style = app::TableStyle::forDescriptor(STDOUT_FILENO),
                            .limit = limit});
    return 0;
}

/// Runs a service command: parses, answers --help with `usage`, reports usage errors (status 2)
/// and failures to start (status 1), and otherwise returns what `run` returns.
template <class Run>
int runServiceCommand(std::span<const std::string_view> arguments,
                      std::span<const std::string_view> valueOptions, const std::string& usage,
                      Run run) {
    try {
        ServiceArguments parsed(arguments, valueOptions);
        if (parsed.help()) {
            std::cout << usage;
            return 0;
        }
        return run(parsed);
    } catch (const UsageError& error) {
        printError(error.message);
        std::cerr << '\n' << usage;
        return 2;
    } catch (const std::exception& failure) {
        printError(failure.what());
        return 1;
    }
}

} // namespace tovrin::tool
