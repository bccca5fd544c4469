#pragma once

#include "tovrin/api_client.hpp"
#include "tovrin/app/settings.hpp"

#include <memory>
#include <optional>
#include <string>

namespace tovrin::demo {
class RunningDemo;
}

namespace tovrin::host {

/// Which community service the host's providers talk to, and the demo service when it runs here.
class ServiceChoice {
public:
    /// The production service.
    ServiceChoice();
    /// Another service by its API base URL, signed with the token stored for that service's origin
    /// (Credentials::serviceFor), never with the production service's.
    explicit ServiceChoice(std::string baseURL);
    /// A client made by the caller (a test's own service).
    explicit ServiceChoice(std::shared_ptr<const APIClient> client);
    /// The service the settings name: the production service when it is the build's, else the
    /// settings' service as ServiceChoice(baseURL) takes it.
    static ServiceChoice fromSettings(const app::Settings& settings);
    /// The demo service, started in this process on a port of the system's choosing. No stored
    /// token is read or written.
    static ServiceChoice demo();
    ~ServiceChoice();
    ServiceChoice(ServiceChoice&&) noexcept;
    ServiceChoice& operator=(ServiceChoice&&) noexcept;

    const std::shared_ptr<const APIClient>& client() const { return client_; }

private:
    explicit ServiceChoice(std::unique_ptr<demo::RunningDemo> demo);

    std::unique_ptr<demo::RunningDemo> demo_;
    std::shared_ptr<const APIClient> client_;
};

} // namespace tovrin::host
