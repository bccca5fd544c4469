#include "service_choice.hpp"

#include "tovrin/demo/demo_service.hpp"

namespace tovrin::host {

namespace {
std::shared_ptr<const APIClient> clientFor(std::string baseURL,
                                           std::shared_ptr<Credentials> credentials) {
    return std::make_shared<const APIClient>(std::move(baseURL), HttpSession::shared(),
                                             std::move(credentials), ResponseCache::shared());
}

/// The token stored for the service at `baseURL`, and no other: a service without a usable origin
/// gets a store in memory only.
std::shared_ptr<Credentials> credentialsFor(std::string_view baseURL) {
    if (auto service = Credentials::serviceFor(baseURL)) {
        return std::make_shared<Credentials>(std::move(*service));
    }
    return std::make_shared<Credentials>();
}
} // namespace

ServiceChoice::ServiceChoice() : client_(APIClient::production()) {}

ServiceChoice::ServiceChoice(std::string baseURL)
    : client_(clientFor(baseURL, credentialsFor(baseURL))) {}

ServiceChoice::ServiceChoice(std::shared_ptr<const APIClient> client)
    : client_(std::move(client)) {}

ServiceChoice::ServiceChoice(std::unique_ptr<demo::DemoService> demo)
    : demo_(std::move(demo)),
      // The demo service gets no stored token: its store lives in memory only.
      client_(clientFor(demo_->baseURL(), std::make_shared<Credentials>())) {}

ServiceChoice ServiceChoice::fromSettings(const app::Settings& settings) {
    return settings.isBuildService() ? ServiceChoice() : ServiceChoice(settings.service());
}

ServiceChoice ServiceChoice::demo() {
    return ServiceChoice(std::make_unique<demo::DemoService>());
}

ServiceChoice::~ServiceChoice() = default;
ServiceChoice::ServiceChoice(ServiceChoice&&) noexcept = default;
ServiceChoice& ServiceChoice::operator=(ServiceChoice&&) noexcept = default;

} // namespace tovrin::host
