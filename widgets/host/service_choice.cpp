#include "service_choice.hpp"

#include "tovrin/demo/demo_service.hpp"

namespace tovrin::host {

namespace {
std::shared_ptr<const APIClient> clientFor(std::string baseURL) {
    return std::make_shared<const APIClient>(std::move(baseURL), HttpSession::shared(),
                                             std::make_shared<Credentials>(),
                                             ResponseCache::shared());
}
} // namespace

ServiceChoice::ServiceChoice() : client_(APIClient::production()) {}

ServiceChoice::ServiceChoice(std::string baseURL) : client_(clientFor(std::move(baseURL))) {}

ServiceChoice ServiceChoice::demo() {
    ServiceChoice choice;
    choice.demo_ = std::make_unique<demo::DemoService>();
    choice.client_ = clientFor(choice.demo_->baseURL());
    return choice;
}

ServiceChoice::~ServiceChoice() = default;
ServiceChoice::ServiceChoice(ServiceChoice&&) noexcept = default;
ServiceChoice& ServiceChoice::operator=(ServiceChoice&&) noexcept = default;

} // namespace tovrin::host
