#include "tovrin/http_session.hpp"

#include "http/redirect_rule.hpp"
#include "text/byte_size.hpp"
#include "text/duration_text.hpp"
#include "tovrin/build_settings.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <curl/curl.h>
#include <mutex>
#include <poll.h>
#include <stdexcept>
#include <string_view>
#include <strings.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace tovrin {

namespace {

constexpr std::size_t idleHandleLimit = 16;

std::string defaultUserAgent() {
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    return "TovrinKit/" + std::string(build_settings::version) + " libcurl/" + info->version;
}

/// A description people can act on, with curl's own detail in parentheses.
std::string describe(CURLcode code, const char* detail) {
    std::string text;
    switch (code) {
    case CURLE_COULDNT_CONNECT:
        text = "Could not connect to the server";
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        text = "A server with the specified hostname could not be found";
        break;
    case CURLE_OPERATION_TIMEDOUT:
        text = "The request timed out";
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
        text = "A secure connection to the server could not be made";
        break;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        text = "The network connection was lost";
        break;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        text = "Unsupported URL";
        break;
    case CURLE_WEIRD_SERVER_REPLY:
        text = "The server's answer is not valid HTTP";
        break;
    case CURLE_BAD_CONTENT_ENCODING:
        text = "The server's answer could not be decompressed";
        break;
    default:
        text = curl_easy_strerror(code);
        break;
    }
    if (detail != nullptr && *detail != '\0') {
        text += " (";
        text += detail;
        text += ')';
    }
    return text;
}

/// Whether a header line is the blank one that ends a response's headers.
bool endsHeaders(std::string_view line) {
    return line == "\r\n" || line == "\n";
}

} // namespace

class HttpSession::Engine {
public:
    explicit Engine(Options options) : options_(std::move(options)) {
        static std::once_flag globalInit;
        std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        if (options_.userAgent.empty()) {
            options_.userAgent = defaultUserAgent();
        }
        multi_ = curl_multi_init();
        share_ = curl_share_init();
        wakeup_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (multi_ == nullptr || share_ == nullptr || wakeup_ < 0) {
            throw std::runtime_error("libcurl could not create a transfer engine");
        }
        // The socket interface: the driver polls the sockets itself, so it learns of every arrival
        // on every transfer's socket (see noteArrival).
        curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, watchSocket);
        curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, setTimer);
        curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
        // Only the thread that drives the transfers touches the share, so it needs no locks.
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, options_.maxConnectionsPerHost);
        // Keep idle connections for reuse instead of closing them as transfers come and go (the
        // default cache grows only with the handles added at one time).
        curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, 4 * options_.maxConnectionsPerHost);
        thread_ = std::thread([this] { runIOThread(); });
    }

    ~Engine() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        driverWanted_.notify_one();
        wake();
        thread_.join();
        for (CURL* easy : idleHandles_) {
            curl_easy_cleanup(easy);
        }
        curl_multi_cleanup(multi_);
        curl_share_cleanup(share_);
        ::close(wakeup_);
    }

    [[nodiscard]] std::expected<HttpResponse, HttpFailure> perform(const HttpRequest& request,
                                                                   std::stop_token stop) {
        if (stop.stop_requested()) {
            return std::unexpected(HttpFailure{HttpFailure::Reason::cancelled, "Cancelled"});
        }
        Transfer transfer;
        transfer.request = &request;
        transfer.id = nextId_.fetch_add(1, std::memory_order_relaxed);
        bool drive = false;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                return std::unexpected(
                    HttpFailure{HttpFailure::Reason::transport, "The HTTP session was closed"});
            }
            incoming_.push_back(&transfer);
            if (driver_ == Driver::none) {
                driver_ = Driver::caller;
                drive = true;
            }
        }
        if (!drive) {
            wake();
        }
        {
            const std::stop_callback onStop(stop, [this, id = transfer.id] {
                {
                    std::lock_guard lock(mutex_);
                    cancels_.push_back(id);
                }
                wake();
            });
            if (drive) {
                driveUntilDone(&transfer);
            } else {
                std::unique_lock lock(doneMutex_);
                transfer.finished.wait(lock, [&] { return transfer.done; });
            }
        }
        if (transfer.failure) {
            return std::unexpected(std::move(*transfer.failure));
        }
        return std::move(transfer.response);
    }

    const std::string& userAgent() const { return options_.userAgent; }

private:
    struct Transfer {
        const HttpRequest* request = nullptr;
        std::uint64_t id = 0;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        HttpResponse response;
        std::optional<HttpFailure> failure;
        char error[CURL_ERROR_SIZE] = {};
        /// The idle timeout: the transfer fails when nothing has moved for this long.
        std::chrono::milliseconds idleLimit{};
        std::chrono::steady_clock::time_point lastProgress;
        /// When the transfer fails however steadily its bytes flow.
        std::chrono::steady_clock::time_point deadline;
        curl_off_t uploaded = 0;
        std::size_t bodyLimit = 0;
        std::size_t headerBytes = 0;
        /// Between a status line and the blank line after it.
        bool inHeaders = true;
        /// The URL of the request last sent, the first or a redirect's.
        std::string requestedURL;
        /// Why a callback stopped the transfer, which then ends in libcurl's error for that.
        std::optional<std::string> refusal;
        /// Set, under doneMutex_, by whoever drives when the transfer has ended.
        bool done = false;
        std::condition_variable finished;
    };

    // Both limits hold as the bytes arrive, so a huge or endless answer stops at its limit.
    static size_t receiveBody(char* data, size_t size, size_t count, void* owner) {
        auto& transfer = *static_cast<Transfer*>(owner);
        const std::size_t bytes = size * count;
        // libcurl hands on the decoded bytes, so a small compressed body that expands stops too.
        if (bytes > transfer.bodyLimit - transfer.response.body.size()) {
            transfer.refusal = "The answer is larger than " +
                               text::describeSize(transfer.bodyLimit) +
                               ", the limit of an answer's size";
            return 0;
        }
        transfer.response.body.append(data, bytes);
        return bytes;
    }
    // Runs before each request of the transfer goes out, the first and every redirect's, on a
    // connection already made, so a refused hop sends nothing.
    static int beforeRequest(void* owner, char*, char*, int, int) {
        auto& transfer = *static_cast<Transfer*>(owner);
        char* url = nullptr;
        curl_easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &url);
        const std::string_view next = url != nullptr ? url : "";
        if (!transfer.requestedURL.empty() && !mayRedirect(transfer.requestedURL, next)) {
            transfer.refusal = "The server redirected the request from https to http, which is "
                               "never followed";
            return CURL_PREREQFUNC_ABORT;
        }
        transfer.requestedURL = next;
        return CURL_PREREQFUNC_OK;
    }
    static size_t receiveHeader(char* data, size_t size, size_t count, void* owner) {
        auto& transfer = *static_cast<Transfer*>(owner);
        const std::string_view line(data, size * count);
        transfer.headerBytes += line.size();
        if (transfer.headerBytes > maxHeaderBytes) {
            transfer.refusal = "The answer's headers are larger than " +
                               text::describeSize(maxHeaderBytes) + ", the limit of their size";
            return 0;
        }
        if (line.starts_with("HTTP/")) {
            transfer.inHeaders = true;
        } else if (endsHeaders(line)) {
            transfer.inHeaders = false;
        }
        return line.size();
    }
    // A request body's bytes leave through the socket when it is writable, which is no sign of the
    // peer; libcurl's count of bytes sent is.
    static int reportProgress(void* owner, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
        auto& transfer = *static_cast<Transfer*>(owner);
        if (sent != transfer.uploaded) {
            transfer.uploaded = sent;
            transfer.lastProgress = std::chrono::steady_clock::now();
        }
        return 0;
    }

    /// The sockets libcurl wants watched, and the transfers that use each.
    struct Watch {
        short events = 0;
        std::vector<Transfer*> transfers;
    };

    static int watchSocket(CURL* easy, curl_socket_t socket, int what, void* engine, void*) {
        auto& watches = static_cast<Engine*>(engine)->watches_;
        if (what == CURL_POLL_REMOVE) {
            watches.erase(socket);
            return 0;
        }
        Watch& watch = watches[socket];
        watch.events = static_cast<short>(((what & CURL_POLL_IN) != 0 ? POLLIN : 0) |
                                          ((what & CURL_POLL_OUT) != 0 ? POLLOUT : 0));
        char* owner = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
        // libcurl's own handles (closing connections) have no transfer.
        if (auto* transfer = reinterpret_cast<Transfer*>(owner);
            transfer != nullptr && std::find(watch.transfers.begin(), watch.transfers.end(),
                                             transfer) == watch.transfers.end()) {
            watch.transfers.push_back(transfer);
        }
        return 0;
    }

    static int setTimer(CURLM*, long milliseconds, void* engine) {
        auto& timer = static_cast<Engine*>(engine)->curlTimer_;
        if (milliseconds < 0) {
            timer.reset();
        } else {
            timer = std::chrono::steady_clock::now() + std::chrono::milliseconds{milliseconds};
        }
        return 0;
    }

    /// The idle timer's progress: bytes arrived on a socket of the transfer. The kernel makes the
    /// socket readable for every byte that arrives, before libcurl has a whole header line, chunk
    /// or TLS record to hand on, so a peer that trickles any part of its answer is never idle.
    void noteArrival(curl_socket_t socket) {
        const auto found = watches_.find(socket);
        if (found == watches_.end()) {
            return;
        }
        const auto now = std::chrono::steady_clock::now();
        for (Transfer* transfer : found->second.transfers) {
            transfer->lastProgress = now;
        }
    }

    void wake() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wakeup_, &one, sizeof one);
    }

    /// Waits up to `wait` ms for a socket, libcurl's timer or a wake-up, and lets libcurl act.
    void waitForActivity(int wait) {
        const auto now = std::chrono::steady_clock::now();
        if (curlTimer_) {
            wait = std::min(
                wait,
                static_cast<int>(std::max<std::int64_t>(
                    0, std::chrono::ceil<std::chrono::milliseconds>(*curlTimer_ - now).count())));
        }
        auto& watched = polled_; // kept, so that a wait allocates nothing
        watched.assign(1, {wakeup_, POLLIN, 0});
        for (const auto& [socket, watch] : watches_) {
            watched.push_back({socket, watch.events, 0});
        }
        // With no socket to watch and libcurl's timer due (as on every request's start), a poll
        // would only look at the wake-up, whose news the driver reads under the lock anyway.
        const bool onlyWakeUp = watched.size() == 1 && wait == 0;
        if (!onlyWakeUp && ::poll(watched.data(), watched.size(), wait) > 0) {
            if (watched.front().revents != 0) {
                std::uint64_t count = 0;
                [[maybe_unused]] const auto read = ::read(wakeup_, &count, sizeof count);
            }
            int running = 0;
            for (auto ready = watched.begin() + 1; ready != watched.end(); ++ready) {
                if (ready->revents == 0) {
                    continue;
                }
                const bool readable = (ready->revents & (POLLIN | POLLHUP | POLLERR)) != 0;
                if (readable) {
                    noteArrival(ready->fd);
                }
                const int action = (readable ? CURL_CSELECT_IN : 0) |
                                   ((ready->revents & POLLOUT) != 0 ? CURL_CSELECT_OUT : 0) |
                                   ((ready->revents & POLLERR) != 0 ? CURL_CSELECT_ERR : 0);
                curl_multi_socket_action(multi_, ready->fd, action, &running);
            }
        }
        if (curlTimer_ && *curlTimer_ <= std::chrono::steady_clock::now()) {
            curlTimer_.reset();
            int running = 0;
            curl_multi_socket_action(multi_, CURL_SOCKET_TIMEOUT, 0, &running);
        }
    }

    /// Ends the transfers libcurl has finished.
    void collectFinished() {
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            const CURLcode result = message->data.result; // read before the handle goes
            char* owner = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
            finish(*reinterpret_cast<Transfer*>(owner), result);
        }
    }

    /// Fails the transfers that have been idle past their limit or are past their deadline; gives
    /// how long the poll may wait before the next one would be.
    int expireLateTransfers() {
        const auto now = std::chrono::steady_clock::now();
        auto wait = std::chrono::milliseconds{1000};
        std::vector<std::pair<Transfer*, std::string>> expired;
        for (const auto& [id, transfer] : active_) {
            const auto idleEnd = transfer->lastProgress + transfer->idleLimit;
            if (transfer->deadline <= now) {
                expired.emplace_back(transfer,
                                     "The request timed out (it was not done within its deadline "
                                     "of " +
                                         text::describeDuration(options_.deadline) + ")");
            } else if (idleEnd <= now) {
                expired.emplace_back(transfer, "The request timed out (nothing arrived for " +
                                                   std::to_string(transfer->idleLimit.count()) +
                                                   " ms)");
            } else {
                wait = std::min(wait, std::chrono::ceil<std::chrono::milliseconds>(
                                          std::min(idleEnd, transfer->deadline) - now));
            }
        }
        for (auto& [transfer, description] : expired) {
            abandon(*transfer, HttpFailure::Reason::transport, std::move(description));
        }
        return static_cast<int>(wait.count());
    }

    /// Who runs the multi handle. A caller that finds nobody driving drives its own transfer on its
    /// own thread, which spares two thread hand-offs on every lone request; when it is done while
    /// other transfers remain, it hands them to the I/O thread, which drives until none is left.
    enum class Driver { none, caller, ioThread };

    void runIOThread() {
        std::unique_lock lock(mutex_);
        while (true) {
            driverWanted_.wait(lock, [this] { return stopping_ || driver_ == Driver::ioThread; });
            if (driver_ != Driver::ioThread) {
                // Stopping with nobody driving: no transfer is waiting, since someone drives
                // while any exists.
                return;
            }
            lock.unlock();
            driveUntilDone(nullptr);
            lock.lock();
        }
    }

    /// Runs the transfers until `own` is done (a driving caller) or until none is left (the I/O
    /// thread), then gives up the driver's role.
    void driveUntilDone(const Transfer* own) {
        std::vector<Transfer*> starting;
        std::vector<std::uint64_t> cancelling;
        while (true) {
            bool stopping;
            {
                std::lock_guard lock(mutex_);
                starting.swap(incoming_);
                cancelling.swap(cancels_);
                stopping = stopping_;
            }
            for (Transfer* transfer : starting) {
                start(*transfer);
            }
            starting.clear();
            for (const std::uint64_t id : cancelling) {
                if (const auto found = active_.find(id); found != active_.end()) {
                    abandon(*found->second, HttpFailure::Reason::cancelled, "Cancelled");
                }
            }
            cancelling.clear();
            if (stopping) {
                while (!active_.empty()) {
                    abandon(*active_.begin()->second, HttpFailure::Reason::transport,
                            "The HTTP session was closed");
                }
            } else {
                collectFinished();
            }
            const int wait = expireLateTransfers();
            const bool ownDone = own != nullptr && own->done; // set on this very thread
            if (ownDone || (own == nullptr && active_.empty())) {
                std::lock_guard lock(mutex_);
                if (active_.empty() && incoming_.empty()) {
                    driver_ = Driver::none;
                    cancels_.clear(); // any left name transfers that have ended
                    return;
                }
                if (ownDone) {
                    driver_ = Driver::ioThread;
                    driverWanted_.notify_one();
                    return;
                }
                continue; // the I/O thread: new transfers came in meanwhile
            }
            waitForActivity(wait);
        }
    }

    void start(Transfer& transfer) {
        const HttpRequest& request = *transfer.request;
        CURL* easy = takeHandle();
        if (easy == nullptr) {
            transfer.failure =
                HttpFailure{HttpFailure::Reason::transport, "libcurl could not create a transfer"};
            complete(transfer);
            return;
        }
        transfer.easy = easy;
        const auto timeout = options_.timeout.value_or(request.timeout);
        transfer.idleLimit = timeout;
        transfer.bodyLimit = options_.maxBodyBytes;
        transfer.lastProgress = std::chrono::steady_clock::now();
        transfer.deadline = transfer.lastProgress + options_.deadline;

        pointAt(easy, &transfer);
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        // Only a GET follows: another method would be sent on (or turned into a GET) without the
        // caller knowing where; it sees the redirect as its answer instead.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.method == "GET" ? 1L : 0L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));

        // A request carries the headers it names and the session's own; libcurl would add
        // "Accept: */*", and to a request with a body (or a bodiless POST) a form Content-Type and
        // "Expect" when it is large; a bodiless GET or HEAD gets neither.
        const bool bodiless =
            !request.body && (request.method == "GET" || request.method == "HEAD");
        bool hasAccept = false;
        bool hasContentType = false;
        for (const HttpHeader& header : request.headers) {
            hasAccept = hasAccept || strcasecmp(header.name.c_str(), "Accept") == 0;
            hasContentType = hasContentType || strcasecmp(header.name.c_str(), "Content-Type") == 0;
            headerLine_.assign(header.name).append(": ").append(header.value);
            transfer.headers = curl_slist_append(transfer.headers, headerLine_.c_str());
        }
        if (!hasAccept) {
            transfer.headers = curl_slist_append(transfer.headers, "Accept:");
        }
        if (!bodiless) {
            if (!hasContentType) {
                transfer.headers = curl_slist_append(transfer.headers, "Content-Type:");
            }
            transfer.headers = curl_slist_append(transfer.headers, "Expect:");
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);

        // A handle comes back with the last request's method set: each branch sets all of it.
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, nullptr);
        if (request.method == "GET" && !request.body) {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else if (request.method == "HEAD" && !request.body) {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 0L);
            // Every other request states its length, "Content-Length: 0" when it has no body.
            const std::string_view body = request.body ? *request.body : std::string_view{};
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
            if (request.method != "POST") {
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
            }
        }

        if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            transfer.failure =
                HttpFailure{HttpFailure::Reason::transport, "libcurl could not start the transfer"};
            release(transfer);
            complete(transfer);
            return;
        }
        active_.emplace(transfer.id, &transfer);
    }

    void finish(Transfer& transfer, CURLcode result) {
        detach(transfer);
        if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
            transfer.response.statusCode = status;
            transfer.response.isHTTP = status != 0;
        } else {
            transfer.failure =
                HttpFailure{HttpFailure::Reason::transport, describeFailure(transfer, result)};
        }
        release(transfer);
        complete(transfer);
    }

    static std::string describeFailure(const Transfer& transfer, CURLcode result) {
        if (transfer.refusal) {
            return *transfer.refusal;
        }
        // libcurl holds one header line to CURL_MAX_HTTP_HEADER bytes and fails a longer one as
        // out of memory, before the header callback sees it.
        if (result == CURLE_OUT_OF_MEMORY && transfer.inHeaders) {
            return "An answer's header line is longer than " +
                   text::describeSize(CURL_MAX_HTTP_HEADER) + ", the limit of one line";
        }
        if (result == CURLE_TOO_MANY_REDIRECTS) {
            return "Too many HTTP redirects (more than " + std::to_string(maxRedirects) + ")";
        }
        return describe(result, transfer.error);
    }

    void abandon(Transfer& transfer, HttpFailure::Reason reason, std::string description) {
        detach(transfer);
        transfer.failure = HttpFailure{reason, std::move(description)};
        release(transfer);
        complete(transfer);
    }

    /// Takes the transfer off the multi handle and out of every watch (libcurl says nothing of a
    /// socket that other transfers still use).
    void detach(Transfer& transfer) {
        curl_multi_remove_handle(multi_, transfer.easy);
        active_.erase(transfer.id);
        for (auto& [socket, watch] : watches_) {
            std::erase(watch.transfers, &transfer);
        }
    }

    void setSharedOptions(CURL* easy) const {
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receiveBody);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, receiveHeader);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, reportProgress);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, maxRedirects);
        curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, beforeRequest);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, options_.userAgent.c_str());
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""); // every encoding this libcurl reads
        curl_easy_setopt(easy, CURLOPT_SHARE, share_);
    }

    /// Where the handle's callbacks and error text go: the transfer, or nowhere.
    static void pointAt(CURL* easy, Transfer* transfer) {
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER,
                         transfer != nullptr ? transfer->error : nullptr);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer);
        curl_easy_setopt(easy, CURLOPT_PREREQDATA, transfer);
    }

    /// A handle set up with what every transfer shares; `start` sets the rest.
    CURL* takeHandle() {
        if (idleHandles_.empty()) {
            CURL* easy = curl_easy_init();
            if (easy != nullptr) {
                setSharedOptions(easy);
            }
            return easy;
        }
        CURL* easy = idleHandles_.back();
        idleHandles_.pop_back();
        return easy;
    }

    void release(Transfer& transfer) {
        curl_slist_free_all(transfer.headers);
        transfer.headers = nullptr;
        if (idleHandles_.size() < idleHandleLimit) {
            // Kept set up rather than reset, but holding nothing of the transfer that ends here.
            CURL* easy = transfer.easy;
            pointAt(easy, nullptr);
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, nullptr);
            idleHandles_.push_back(easy);
        } else {
            curl_easy_cleanup(transfer.easy);
        }
        transfer.easy = nullptr;
    }

    /// The last touch of another caller's transfer, which lives on that caller's stack: it is
    /// notified under the lock, so that it cannot see `done`, return and take the transfer away
    /// before the notification is over.
    void complete(Transfer& transfer) {
        const std::lock_guard lock(doneMutex_);
        transfer.done = true;
        transfer.finished.notify_one();
    }

    Options options_;
    CURLM* multi_ = nullptr;
    CURLSH* share_ = nullptr;
    int wakeup_ = -1; // an eventfd: written to end the driver's wait
    std::atomic<std::uint64_t> nextId_{1};

    std::mutex mutex_;
    std::condition_variable driverWanted_;
    std::mutex doneMutex_;
    Driver driver_ = Driver::none;
    std::vector<Transfer*> incoming_;
    std::vector<std::uint64_t> cancels_;
    bool stopping_ = false;

    // Owned by whoever drives.
    std::unordered_map<std::uint64_t, Transfer*> active_;
    std::unordered_map<curl_socket_t, Watch> watches_;
    std::optional<std::chrono::steady_clock::time_point> curlTimer_;
    std::vector<pollfd> polled_;
    std::string headerLine_; // kept, so that a header line seldom allocates
    std::vector<CURL*> idleHandles_;
    std::thread thread_;
};

HttpSession::HttpSession() : HttpSession(Options{}) {}
HttpSession::HttpSession(Options options) : engine_(std::make_unique<Engine>(std::move(options))) {}
HttpSession::~HttpSession() = default;

namespace {

/// The shared session's options until it is made, and whether it is.
struct SharedSessionSetup {
    std::mutex mutex;
    HttpSession::Options options;
    bool made = false;
};

SharedSessionSetup& sharedSessionSetup() {
    static SharedSessionSetup setup;
    return setup;
}

} // namespace

bool HttpSession::configureShared(Options options) {
    SharedSessionSetup& setup = sharedSessionSetup();
    const std::lock_guard lock(setup.mutex);
    if (setup.made) {
        return false;
    }
    setup.options = std::move(options);
    return true;
}

std::shared_ptr<HttpSession> HttpSession::shared() {
    static const auto session = [] {
        SharedSessionSetup& setup = sharedSessionSetup();
        const std::lock_guard lock(setup.mutex);
        setup.made = true;
        return std::make_shared<HttpSession>(setup.options);
    }();
    return session;
}

std::expected<HttpResponse, HttpFailure> HttpSession::perform(const HttpRequest& request,
                                                              std::stop_token stop) const {
    return engine_->perform(request, std::move(stop));
}

const std::string& HttpSession::userAgent() const {
    return engine_->userAgent();
}

} // namespace tovrin
