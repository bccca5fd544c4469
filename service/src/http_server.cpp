#include "http_server.hpp"

#include "address_text.hpp"
#include "connection_stream.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <httplib.h>
#include <list>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <string_view>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace tovrin::demo {
namespace {

using namespace std::chrono_literals;

// Matches every path; the service routes requests itself.
constexpr const char* anyPath = "[\\s\\S]*";
// Clients reuse a connection for as many requests as they like (httplib's default is 5).
constexpr std::size_t requestsPerConnection = 100000;

/// State of one connection that outlives a single request.
struct Connection {
    ConnectionStream& stream;
    bool closeAfterReply = false;
};

// httplib calls a route's handler on the thread that runs the connection's request loop, so this
// is how the handler finds the connection its request came in on.
thread_local Connection* currentConnection = nullptr;

class CurrentConnection {
public:
    explicit CurrentConnection(Connection& connection) { currentConnection = &connection; }
    ~CurrentConnection() { currentConnection = nullptr; }
    CurrentConnection(const CurrentConnection&) = delete;
    CurrentConnection& operator=(const CurrentConnection&) = delete;
};

/// httplib's task queue, one thread per connection. Finished threads are joined as new
/// connections arrive, so a long benchmark does not pile them up.
class ThreadPerConnection final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override {
        std::lock_guard lock(mutex_);
        std::erase_if(workers_, [](Worker& worker) {
            if (!worker.finished->load()) {
                return false;
            }
            worker.thread.join();
            return true;
        });
        auto finished = std::make_shared<std::atomic<bool>>(false);
        workers_.push_back({std::thread([task = std::move(task), finished] {
                                task();
                                finished->store(true);
                            }),
                            finished});
    }

    void shutdown() override {
        std::lock_guard lock(mutex_);
        for (Worker& worker : workers_) {
            worker.thread.join();
        }
        workers_.clear();
    }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    std::mutex mutex_;
    std::list<Worker> workers_;
};

/// A descriptor that becomes readable, for good, once raised; every connection polls it.
class StopSignal {
public:
    StopSignal() : descriptor_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        if (descriptor_ < 0) {
            throw std::system_error(errno, std::generic_category(),
                                    "The demo service cannot create its stop signal");
        }
    }
    ~StopSignal() { ::close(descriptor_); }
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    int descriptor() const { return descriptor_; }
    void raise() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(descriptor_, &one, sizeof one);
    }

private:
    int descriptor_;
};

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// The header lines of a request head, in the order they arrived.
std::vector<Header> headersInArrivalOrder(std::string_view requestBytes) {
    std::string_view head = requestBytes.substr(0, requestBytes.find("\r\n\r\n"));
    std::vector<Header> headers;
    // The first line is the request line.
    for (auto lineEnd = head.find("\r\n"); lineEnd != std::string_view::npos;) {
        head.remove_prefix(lineEnd + 2);
        lineEnd = head.find("\r\n");
        const std::string_view line = head.substr(0, lineEnd);
        const auto colon = line.find(':');
        if (colon != std::string_view::npos) {
            headers.push_back(
                {std::string(line.substr(0, colon)), std::string(trimmed(line.substr(colon + 1)))});
        }
    }
    return headers;
}

RecordedRequest recordedFrom(const httplib::Request& request, std::string_view requestBytes) {
    RecordedRequest recorded;
    recorded.method = request.method;
    const auto questionMark = request.target.find('?');
    recorded.path = request.target.substr(0, questionMark);
    if (questionMark != std::string::npos) {
        recorded.query = request.target.substr(questionMark + 1);
    }
    recorded.headers = headersInArrivalOrder(requestBytes);
    recorded.body = request.body;
    return recorded;
}

void writeReply(Reply reply, httplib::Response& response, Connection& connection) {
    response.status = reply.status;
    for (const Header& header : reply.headers) {
        response.set_header(header.name, header.value);
    }
    if (!reply.closeAfterBytes) {
        response.set_content(reply.body, reply.contentType);
        return;
    }
    connection.closeAfterReply = true;
    const std::size_t bytesToSend = std::min(*reply.closeAfterBytes, reply.body.size());
    auto body = std::make_shared<const std::string>(std::move(reply.body));
    response.set_content_provider(
        body->size(), reply.contentType,
        [body, bytesToSend](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset < bytesToSend) {
                sink.write(body->data() + offset, bytesToSend - offset);
            }
            // Failing the provider makes httplib give up on the rest of the body.
            return bytesToSend == body->size();
        });
}

} // namespace

/// httplib's server with the connection loop replaced: httplib parses requests and writes
/// answers, while this class owns the sockets' waits, so that stop() ends them all promptly.
class HttpServer::Engine final : public httplib::Server {
public:
    Engine(HttpServer::Handler handler, HttpServer::Patience patience)
        : handler_(std::move(handler)) {
        set_keep_alive_max_count(requestsPerConnection);
        set_read_timeout(patience.transfer.count(), 0);
        set_write_timeout(patience.transfer.count(), 0);
        set_keep_alive_timeout(patience.keepAlive.count());
        // httplib's default options add SO_REUSEPORT, which would let a second server bind a
        // port that is already taken instead of failing.
        set_socket_options([](socket_t socket) {
            const int on = 1;
            ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });
        new_task_queue = [] { return new ThreadPerConnection; };
        const httplib::Server::Handler route = [this](const httplib::Request& request,
                                                      httplib::Response& response) {
            serve(request, response);
        };
        Get(anyPath, route);
        Post(anyPath, route);
        Put(anyPath, route);
        Patch(anyPath, route);
        Delete(anyPath, route);
        Options(anyPath, route);
    }

    ~Engine() override { stopServing(); }

    void start(const std::string& host, std::uint16_t port) {
        errno = 0;
        const int bound =
            port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
        if (bound < 0) {
            const std::string reason = errno != 0 ? std::strerror(errno) : "not an address here";
            throw std::runtime_error("The demo service cannot listen on " +
                                     describeAddress(host, port) + ": " + reason);
        }
        port_ = static_cast<std::uint16_t>(bound);
        listener_ = std::thread([this] {
            listen_after_bind();
            listenerEnded_ = true;
        });
        // httplib's stop() does nothing until its accept loop runs; without this wait a service
        // stopped right after it started would never stop.
        while (!is_running() && !listenerEnded_) {
            std::this_thread::yield();
        }
    }

    std::uint16_t port() const { return port_; }
    std::size_t connectionCount() const { return connections_.load(); }
    void resetConnectionCount() { connections_.store(0); }

    void stopServing() {
        {
            std::lock_guard lock(stopMutex_);
            if (stopping_) {
                return;
            }
            // Raised before a paused handler wakes, so that its connection already refuses to
            // write when the handler returns.
            stopSignal_.raise();
            stopping_ = true;
        }
        stopChanged_.notify_all();
        stop();
        if (listener_.joinable()) {
            listener_.join();
        }
    }

private:
    bool process_and_close_socket(socket_t socket) override {
        connections_.fetch_add(1);
        // Answers go out as a header write and a body write; without this the body would wait
        // for the client's delayed acknowledgement.
        const int on = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);

        ConnectionStream stream(socket, stopSignal_.descriptor(),
                                std::chrono::seconds(read_timeout_sec_) +
                                    std::chrono::microseconds(read_timeout_usec_),
                                std::chrono::seconds(write_timeout_sec_) +
                                    std::chrono::microseconds(write_timeout_usec_));
        Connection connection{stream};
        const CurrentConnection current(connection);
        bool answered = false;
        for (auto remaining = keep_alive_max_count_; remaining > 0; --remaining) {
            if (isStopping() ||
                !stream.awaitNextRequest(std::chrono::seconds(keep_alive_timeout_sec_))) {
                break;
            }
            stream.beginRequest();
            bool clientClosing = false;
            answered = process_request(stream, remaining == 1, clientClosing, nullptr);
            if (!answered || clientClosing || connection.closeAfterReply) {
                break;
            }
        }
        // SHUT_RDWR sends what was written, then FIN, before the descriptor goes away.
        ::shutdown(socket, SHUT_RDWR);
        ::close(socket);
        return answered;
    }

    void serve(const httplib::Request& request, httplib::Response& response) {
        Connection& connection = *currentConnection;
        Reply reply = handler_(recordedFrom(request, connection.stream.consumedBytes()));
        if (reply.delay > 0ms && !pauseUnlessStopping(reply.delay)) {
            // The stream refuses to write once the server stops, so this goes unanswered.
            return;
        }
        writeReply(std::move(reply), response, connection);
    }

    bool isStopping() {
        std::lock_guard lock(stopMutex_);
        return stopping_;
    }

    /// False when the server began to stop during the pause.
    bool pauseUnlessStopping(std::chrono::milliseconds pause) {
        std::unique_lock lock(stopMutex_);
        return !stopChanged_.wait_for(lock, pause, [this] { return stopping_; });
    }

    HttpServer::Handler handler_;
    StopSignal stopSignal_;
    std::mutex stopMutex_;
    std::condition_variable stopChanged_;
    bool stopping_ = false;
    std::atomic<std::size_t> connections_{0};
    std::atomic<bool> listenerEnded_{false};
    std::uint16_t port_ = 0;
    std::thread listener_;
};

HttpServer::HttpServer(const std::string& host, std::uint16_t port, Handler handler)
    : HttpServer(host, port, std::move(handler), Patience{}) {}

HttpServer::HttpServer(const std::string& host, std::uint16_t port, Handler handler,
                       Patience patience)
    : engine_(std::make_unique<Engine>(std::move(handler), patience)) {
    engine_->start(host, port);
}

HttpServer::~HttpServer() = default;

std::uint16_t HttpServer::port() const {
    return engine_->port();
}
std::size_t HttpServer::connectionCount() const {
    return engine_->connectionCount();
}
void HttpServer::resetConnectionCount() {
    engine_->resetConnectionCount();
}
void HttpServer::stop() {
    engine_->stopServing();
}

} // namespace tovrin::demo
