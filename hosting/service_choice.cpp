/*
 * Makes the API client for the chosen service and, for the demo, owns the service running in this
 * process. Every public way of making one ends in a constructor that sets client_; only the demo's
 * sets demo_ too.
 */
#include "service_choice.hpp"

#include "tovrin/app/in_process_demo.hpp"

namespace tovrin::host {

namespace {
std::shared_ptr<const APIClient> clientFor(std::string baseURL,
                                           std::shared_ptr<Credentials> credentials) {
    return std::make_shared<const APIClient>(std::move(baseURL), HttpSession::shared(),
                                             std::move(credentials), ResponseCache::shared());
}
} // namespace

ServiceChoice::ServiceChoice() : client_(APIClient::production()) {}

ServiceChoice::ServiceChoice(std::string baseURL)
    : client_(APIClient::forService(std::move(baseURL))) {}

ServiceChoice::ServiceChoice(std::shared_ptr<const APIClient> client)
    : client_(std::move(client)) {}

// demo_ is declared before client_, so it is set by the time baseURL() is asked of it, and is
// destroyed after client_ is released.
ServiceChoice::ServiceChoice(std::unique_ptr<demo::RunningDemo> demo)
    : demo_(std::move(demo)),
      // The demo service gets no stored token: its store lives in memory only.
      client_(clientFor(demo_->baseURL(), std::make_shared<Credentials>())) {}

ServiceChoice ServiceChoice::fromSettings(const app::Settings& settings) {
    return settings.isBuildService() ? ServiceChoice()
                                     : ServiceChoice(settings.get(app::setting::service));
}

ServiceChoice ServiceChoice::demo() {
    return ServiceChoice(app::startDemoService());
}

// Defined here because the header only declares RunningDemo, and destroying the unique_ptr needs
// the whole type.
ServiceChoice::~ServiceChoice() = default;
ServiceChoice::ServiceChoice(ServiceChoice&&) noexcept = default;
ServiceChoice& ServiceChoice::operator=(ServiceChoice&&) noexcept = default;

} // namespace tovrin::host
