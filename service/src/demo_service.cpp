/*
 * Runs an HTTP server and a ping responder that share one state and one clock. A request is
 * counted, recorded, shown to the observer and then answered by a canned reply for its path or
 * else by the route table. The mutex guards the canned replies, the last request and the observer,
 * while the request count and the clock shift are atomics. Routes and pongs both take their time
 * from now(), so advanceClock() moves them together.
 */
#include "tovrin/demo/demo_service.hpp"

#include "address_text.hpp"
#include "http_server.hpp"
#include "ping_responder.hpp"
#include "route_table.hpp"
#include "routes/service_routes.hpp"
#include "tovrin/demo/demo_data.hpp"
#include "tovrin/demo/store_data.hpp"

#include <atomic>
#include <chrono>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>

namespace tovrin::demo {

// The callbacks given to the server and the responder capture `this`, so an Impl has to stay at
// one address; DemoService holds it through a unique_ptr.
class DemoService::Impl {
public:
    explicit Impl(Options options) : options_(std::move(options)), routes_(serviceRoutes()) {
        listen();
    }

    /// Listens for HTTP and for pings. When the system chooses the HTTP port and the ping port
    /// follows it, a number free for TCP may be taken for UDP: then the system chooses again.
    void listen() {
        // A port the caller named would be just as taken on the next try, so such a conflict is
        // reported at once.
        const bool chooseAgainWhenTaken = options_.port == 0 && !options_.pingPort;
        for (int attempt = 1;; ++attempt) {
            server_.emplace(options_.host, options_.port,
                            [this](RecordedRequest request) { return handle(std::move(request)); });
            try {
                const std::uint16_t port = options_.pingPort.value_or(server_->port());
                ping_.emplace(options_.host, port, [this](std::uint16_t answering) {
                    return pongTextAt(now(), answering);
                });
                return;
            } catch (const std::system_error& error) {
                // Drops the HTTP server so that neither the next attempt nor the rethrow leaves it
                // running without its ping counterpart.
                server_.reset();
                if (!chooseAgainWhenTaken || error.code() != std::errc::address_in_use ||
                    attempt == maximumListenAttempts) {
                    throw;
                }
            }
        }
    }

    Reply handle(RecordedRequest request) {
        requests_.fetch_add(1);
        std::optional<Reply> canned;
        std::shared_ptr<const Observer> observer;
        {
            // The lock covers just the copying. Observer and routes run without it, so an observer
            // may call answer() or lastRequest() without deadlock, and the shared pointer keeps it
            // alive if observe() replaces it meanwhile.
            std::lock_guard lock(mutex_);
            if (const auto found = answers_.find(request.path); found != answers_.end()) {
                canned = found->second;
            }
            lastRequest_ = request;
            observer = observer_;
        }
        if (observer) {
            (*observer)(request);
        }
        // A canned reply matches on the path alone, whatever the method, and wins over the routes.
        if (canned) {
            return *std::move(canned);
        }
        try {
            return routes_.dispatch(request, now());
        } catch (const std::exception& error) {
            return problemReply(500, "Internal Server Error",
                                request.method + " " + request.path + " failed: " + error.what());
        }
    }

    // With `fixedNow` set, time stands still except for what advanceClock() adds.
    std::int64_t now() const {
        const std::int64_t moved = clockAdvance_.load();
        if (options_.fixedNow) {
            return *options_.fixedNow + moved;
        }
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count() +
               moved;
    }

    Options options_;
    RouteTable routes_;
    mutable std::mutex mutex_;
    std::map<std::string, Reply, std::less<>> answers_;
    std::optional<RecordedRequest> lastRequest_;
    using Observer = std::function<void(const RecordedRequest&)>;
    std::shared_ptr<const Observer> observer_;
    std::atomic<std::size_t> requests_{0};
    std::atomic<std::int64_t> clockAdvance_{0};
    static constexpr int maximumListenAttempts = 20;
    // Last, so that they stop and join their threads before the state above goes away.
    std::optional<HttpServer> server_;
    std::optional<PingResponder> ping_;
};

DemoService::DemoService() : DemoService(Options{}) {}

DemoService::DemoService(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

DemoService::~DemoService() = default;

// Dereferencing without a check holds here and in the methods below, because listen() either fills
// both server_ and ping_ or throws out of the constructor.
std::uint16_t DemoService::port() const {
    return impl_->server_->port();
}

std::uint16_t DemoService::pingPort() const {
    return impl_->ping_->port();
}

std::string DemoService::origin() const {
    // Uses the port really bound, so the address is usable even when the options asked for port 0.
    return "http://" + describeAddress(impl_->options_.host, port());
}

std::string DemoService::pingAddress() const {
    return describeAddress(impl_->options_.host, pingPort());
}

std::string DemoService::baseURL() const {
    return origin() + "/api/v1/";
}

std::string DemoService::storeBaseURL() const {
    return origin() + std::string(storePlatformPath);
}

std::string DemoService::checkoutURL() const {
    return origin() + std::string(storeCheckoutPath);
}

void DemoService::answer(std::string path, Reply reply) {
    std::lock_guard lock(impl_->mutex_);
    impl_->answers_.insert_or_assign(std::move(path), std::move(reply));
}

void DemoService::clearAnswers() {
    std::lock_guard lock(impl_->mutex_);
    impl_->answers_.clear();
}

std::size_t DemoService::requestCount() const {
    return impl_->requests_.load();
}

std::size_t DemoService::connectionCount() const {
    return impl_->server_->connectionCount();
}

// The two counts are cleared one after the other, so a request arriving in between can show up in
// one of them alone.
void DemoService::resetCounters() {
    impl_->requests_.store(0);
    impl_->server_->resetConnectionCount();
}

std::optional<RecordedRequest> DemoService::lastRequest() const {
    std::lock_guard lock(impl_->mutex_);
    return impl_->lastRequest_;
}

// An empty function removes the observer. A request that already copied the old one may still call
// it after this returns.
void DemoService::observe(std::function<void(const RecordedRequest&)> observer) {
    auto shared = observer ? std::make_shared<const Impl::Observer>(std::move(observer)) : nullptr;
    std::lock_guard lock(impl_->mutex_);
    impl_->observer_ = std::move(shared);
}

// Shifts add up, and a negative value moves the clock back.
void DemoService::advanceClock(std::int64_t seconds) {
    impl_->clockAdvance_.fetch_add(seconds);
}

void DemoService::stop() {
    impl_->server_->stop();
    impl_->ping_->stop();
}

} // namespace tovrin::demo
