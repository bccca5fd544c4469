#pragma once

#include "tovrin/demo/http_exchange.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace tovrin::demo {

/// A demo service running in the calling process, as the programs' --demo (and the gallery) use
/// it. It comes from the demo module (tovrin-demo.so), which holds the service and the HTTP
/// server library it needs, so that only the commands that start a demo service load them.
class RunningDemo {
public:
    virtual ~RunningDemo() = default;

    virtual std::string baseURL() const = 0;
    virtual std::string storeBaseURL() const = 0;
    virtual std::string checkoutURL() const = 0;
    /// Answers requests for `path` with `reply` from now on (DemoService::answer).
    virtual void answer(std::string path, Reply reply) = 0;
};

inline constexpr std::string_view demoModule = "tovrin-demo.so";
inline constexpr const char* demoModuleEntry = "tovrin_demo_start";

/// The module's entry point: starts a demo service on 127.0.0.1, on a port of the system's
/// choosing, into `started`; throws when it cannot listen.
using DemoStarter = void(std::unique_ptr<RunningDemo>& started);

} // namespace tovrin::demo
