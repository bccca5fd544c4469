#pragma once

// What the commands that call the community service share: the options that choose the service
// (--service URL, --demo, --as NAME), the output form (--json), and sending one call with its
// answer printed or its error reported.

#include "answer_text.hpp"
#include "command.hpp"
#include "record_text.hpp"
#include "service_commands.hpp"
#include "tovrin/api_client.hpp"
#include "tovrin/app/command_line.hpp"
#include "tovrin/app/in_process_demo.hpp"
#include "tovrin/app/settings.hpp"
#include "tovrin/display_text.hpp"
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

/// The words and options of a service command, as the command line gave them.
class ServiceArguments {
public:
    /// Reads the common options; throws app::UsageError when --as goes without --demo.
    explicit ServiceArguments(const app::Invocation& invocation);

    const std::vector<std::string>& words() const { return invocation_.words(); }
    bool json() const { return invocation_.given("--json"); }
    bool demo() const { return invocation_.given("--demo"); }
    /// The value of one of the command's own options.
    std::optional<std::string> option(std::string_view name) const {
        return invocation_.value(name);
    }
    /// The value of an option as a whole number; throws app::UsageError when it is not one.
    std::optional<std::int64_t> integerOption(std::string_view name) const;
    /// --limit N, or defaultLimit; throws app::UsageError unless N is a positive whole number.
    std::int64_t limit() const;

    /// Connects to the service the options name: --service URL or else the `service` setting
    /// (signed with the token stored for that URL's origin; the kit's production client when it
    /// is the build's), or a demo service started in this process (signed in as --as NAME through
    /// its sign-in page, or not signed in). Throws std::runtime_error when the demo service cannot
    /// start, the sign-in fails or a setting cannot be used.
    std::shared_ptr<const APIClient> connect();
    /// The keychain item of the token that signs the calls to the service connect() names (not
    /// the demo service's); throws app::SettingsError when a setting cannot be used.
    std::string tokenItem() const;

private:
    /// The settings, with --service as an option; throws app::SettingsError when one cannot be
    /// used.
    app::Settings settings() const;

    const app::Invocation& invocation_;
    std::unique_ptr<demo::RunningDemo> demoService_;
};

/// --limit N with its help, which ServiceArguments::limit reads.
app::Option limitOption(std::string help);

/// A service command of the table: `run` gets the parsed arguments.
template <class Run>
app::Command serviceCommand(app::Command command, Run run) {
    command.programOptions = serviceCallOptions();
    command.run = [run](const app::Invocation& invocation) {
        ServiceArguments call(invocation);
        return run(call);
    };
    return command;
}

/// Sends `endpoint` and prints its answer as text (a list as a table, noting when `limit` may
/// have cut it short) or, with --json, as the service sent it once it has decoded whole (as
/// displayJSON shows it).
template <class Record>
int sendAndPrint(const APIClient& client, const Endpoint<Record>& endpoint,
                 const ServiceArguments& call, std::optional<std::int64_t> limit = std::nullopt) {
    const auto answer =
        waitingFor(client.baseURL(), [&] { return client.sendReportingOrigin(endpoint); });
    if (!answer) {
        return reportFailure(answer.error());
    }
    if (call.json()) {
        std::cout << displayJSON(answer->body) << (answer->body.ends_with('\n') ? "" : "\n");
        return 0;
    }
    writeAnswer(std::cout, answer->record,
                TextContext{.now = now(),
                            .style = app::TableStyle::forDescriptor(STDOUT_FILENO),
                            .limit = limit});
    return 0;
}

} // namespace tovrin::tool
