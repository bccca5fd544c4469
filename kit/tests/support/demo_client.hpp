#pragma once

#include "support/temporary_folder.hpp"
#include "tovrin/api_client.hpp"
#include "tovrin/demo/demo_service.hpp"

#include <memory>

namespace tovrin::testing {

/// The demo service on loopback and a client of it with a cache in a temporary folder.
struct DemoClient {
    demo::DemoService service;
    TemporaryFolder folder;
    ResponseCache cache{folder.path() / "sorvid"};
    std::shared_ptr<HttpSession> session = std::make_shared<HttpSession>();
    std::shared_ptr<Credentials> credentials = std::make_shared<Credentials>();
    APIClient client{service.baseURL(), session, credentials, cache};

    /// A client of the same service that caches nothing.
    APIClient uncached() const { return APIClient{service.baseURL(), session, credentials, {}}; }
};

} // namespace tovrin::testing
