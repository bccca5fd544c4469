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
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace tovrin::tool {

/// How many entries a call that takes --limit asks for unless told.
inline constexpr std::int64_t defaultLimit = 20;

/// --as NAME: with --demo, signs in to the demo service as that player first.
const app::Valued<std::string>& asOption();

/// The words and the options every service command takes, as the command line gave them.
class ServiceArguments {
public:
    /// Reads the common options; throws app::UsageError when --as goes without --demo.
    explicit ServiceArguments(const app::Invocation& invocation);

    const std::vector<std::string>& words() const { return words_; }
    bool json() const { return json_; }
    bool demo() const { return demo_; }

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

    std::vector<std::string> words_;
    bool json_;
    bool demo_;
    std::optional<std::string> service_;
    std::optional<std::string> as_;
    std::unique_ptr<demo::RunningDemo> demoService_;
};

/// --limit N, a positive whole number; a command that takes it asks for defaultLimit entries
/// without it.
const app::Valued<std::int64_t>& limitOption();
/// --mode MODE: any mode's key, the modes with a ladder offered.
const app::Valued<ModeKey>& modeOption();
/// The keys of the modes with a ladder, which a MODE word offers.
std::vector<std::string> ladderModeKeys();

/// A service command of the table. `run` is what it does with the parsed arguments, or reads the
/// command's own options first: given the invocation, it answers what it does with them.
template <class Run>
app::Command serviceCommand(app::Command command, Run run) {
    command.programOptions = serviceCallOptions();
    command.run = [run](const app::Invocation& invocation) -> app::Action {
        auto call = std::make_shared<ServiceArguments>(invocation);
        if constexpr (std::is_invocable_v<Run, ServiceArguments&>) {
            return [call, run] { return run(*call); };
        } else {
            return [call, action = run(invocation)] { return action(*call); };
        }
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
