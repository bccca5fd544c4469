#pragma once

#include "error_output.hpp"
#include "service_choice.hpp"
#include "tovrin/app/app_link.hpp"
#include "tovrin/app/waiting_notice.hpp"
#include "tovrin/ui/view.hpp"
#include "tovrin/widgets/family.hpp"
#include "tovrin/widgets/play_control.hpp"
#include "tovrin/widgets/task_runner.hpp"
#include "widget_kinds.hpp"

#include <chrono>
#include <expected>
#include <future>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>
#include <variant>

namespace tovrin::host {

/// Starts a provider's request with `ask` (which hands the provider the completion to call) and
/// waits for its one answer, saying on standard error what it waits for when that takes longer
/// than `patience` (never without one). A stop request on `stop` cancels the provider's task;
/// nothing is answered then, whatever the task still did. Throws std::runtime_error when the task
/// ended without answering (it threw).
template <class Answer, class Ask>
std::optional<Answer> awaitAnswer(Ask&& ask, std::stop_token stop,
                                  std::optional<std::chrono::milliseconds> patience,
                                  std::string_view from) {
    std::promise<Answer> answer;
    auto arrived = answer.get_future();
    widgets::TaskHandle task = ask([&](Answer value) { answer.set_value(std::move(value)); });
    {
        app::WaitingNotice notice(programName, from, patience);
        // Once stopped, nothing more is said.
        const std::stop_callback cancel(stop, [&] {
            notice.dismiss();
            task.cancel();
        });
        task.wait();
    }
    if (stop.stop_requested()) {
        return std::nullopt;
    }
    if (arrived.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        std::string reason = "it ended without an answer";
        try {
            if (const auto failure = task.failure()) {
                std::rethrow_exception(failure);
            }
        } catch (const std::exception& thrown) {
            reason = thrown.what();
        } catch (...) {
        }
        throw std::runtime_error("the widget's provider failed: " + reason);
    }
    return arrived.get();
}

/// What a provider answered: its entry and when to ask again (never, for a kind without a
/// timeline).
struct HostedTimeline {
    AnyEntry entry;
    std::optional<Instant> reloadAfter;
    /// The entry holds no fresh answer of the service (widgets::wantsRetry): ask again sooner.
    bool wantsRetry = false;
};

/// One placed widget: its kind and configuration, and the providers it asks.
class HostedWidget {
public:
    /// The widget of `kind` configured with `name` (only a kind configured by a name takes one),
    /// or what is wrong. The play control opens `gameLink`.
    [[nodiscard]] static std::expected<HostedWidget, std::string>
    make(std::string_view kind, std::optional<std::string> name, const ServiceChoice& service,
         std::string gameLink = widgets::OpenTovrin::perform().url) {
        return make(kind, std::move(name), service.client(), std::move(gameLink));
    }
    /// The same with the service's client; none for a kind that asks no service (asksService).
    [[nodiscard]] static std::expected<HostedWidget, std::string> make(std::string_view kind,
                                                         std::optional<std::string> name,
                                                         std::shared_ptr<const APIClient> client,
                                                         std::string gameLink);
    /// Whether the widget of `kind` asks the service (it has a timeline); false for no such kind.
    static bool asksService(std::string_view kind);

    /// Asks for no picture (the player's head): for hosts that show none, such as a status line,
    /// which then make no request and load no image decoder for it.
    HostedWidget& withoutPictures() {
        pictures_ = false;
        return *this;
    }

    std::string_view kind() const;
    /// The families it is offered in; `--family` must name one of them.
    std::vector<widgets::WidgetFamily> families() const;
    /// "systemSmall, systemMedium, …"
    std::string familyNames() const;
    /// `family` by name, if the widget is offered in it; else what is wrong.
    [[nodiscard]] std::expected<widgets::WidgetFamily, std::string>
    family(std::string_view name) const;

    /// What the provider shows at once, before any request: its placeholder entry, which reloads
    /// at once.
    HostedTimeline placeholder() const;

    /// Asks the provider for a timeline and waits for it, as awaitAnswer does: nothing when `stop`
    /// was requested before the answer.
    std::optional<HostedTimeline>
    timeline(std::stop_token stop = {},
             std::optional<std::chrono::milliseconds> patience = app::waitingPatience());

    /// The content the descriptor shows for `entry` in `family`.
    static ui::View content(const AnyEntry& entry, widgets::WidgetFamily family);
    /// The link a touch opens, if any.
    static std::optional<std::string> tapLink(const AnyEntry& entry);
    /// The schemes of the links a touch opens: the companion's and the game's.
    static constexpr std::string_view tapLinkSchemes[] = {app::appLinkScheme, "minecraft"};
    /// Where the entry's figures came from when the response cache answered for the service.
    static std::optional<AnswerOrigin> cachedOrigin(const AnyEntry& entry);

private:
    HostedWidget(AnyKind kind, std::string name, std::shared_ptr<const APIClient> client,
                 std::string gameLink)
        : kind_(kind), name_(std::move(name)), gameLink_(std::move(gameLink)),
          client_(std::move(client)) {}

    /// What the kind's provider is asked with.
    KindContext context() const { return {client_, *tasks_, pictures(), name_, gameLink_}; }

    AnyKind kind_;
    std::string name_;
    std::string gameLink_;
    /// The session the player's head is downloaded through, none without pictures.
    std::shared_ptr<HttpSession> pictures() const {
        return pictures_ ? HttpSession::shared() : nullptr;
    }

    std::shared_ptr<const APIClient> client_;
    bool pictures_ = true;
    std::unique_ptr<widgets::TaskRunner> tasks_ = std::make_unique<widgets::TaskRunner>();
};

} // namespace tovrin::host
