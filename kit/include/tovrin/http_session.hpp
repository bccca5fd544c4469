#pragma once

#include "tovrin/expected.hpp"
#include "tovrin/http_request.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#pragma GCC visibility push(default)

namespace tovrin {

struct HttpResponse {
    /// False when the peer's answer was not HTTP; then `statusCode` is 0.
    bool isHTTP = true;
    std::int64_t statusCode = 0;
    std::string body;
};

struct HttpFailure {
    enum class Reason { cancelled, transport };
    Reason reason = Reason::transport;
    /// What went wrong, for people: "Could not connect to the server (…)".
    std::string description;
};

/// Performs HTTP and HTTPS requests for any number of threads over one shared pool of connections.
///
/// All transfers of a session run on one libcurl multi handle, so connections, DNS answers and TLS
/// sessions are reused across requests and threads. One thread at a time drives it: a lone request
/// on the calling thread itself, concurrent ones on the session's I/O thread. TLS peers are
/// verified, only http and https are spoken, and the session asks for every compressed encoding it
/// can read. A GET follows at most `maxRedirects` redirects, never from https to http (an
/// "Authorization" header never goes to another host); other methods get the redirect as their
/// answer. A request fails when nothing has moved for its timeout, when it has not ended by the
/// session's deadline, or when the answer's headers or decoded body grow past their limits; a stop
/// request cancels it at once. A request carries exactly the headers it names plus Host, the
/// session's User-Agent and Accept-Encoding (and Content-Length with a body).
class HttpSession {
public:
    /// The longest a request may take unless a program says otherwise (its --timeout); the kit's
    /// other exchanges with the network (a game server's ping) keep to the same.
    static constexpr std::chrono::milliseconds defaultDeadline = std::chrono::minutes{2};
    /// The largest answer body a session accepts unless its options say otherwise: the answer
    /// limit, which whatever holds or reads an answer's document keeps to as well.
    static constexpr std::size_t defaultMaxBodyBytes = 16 * 1024 * 1024;

    struct Options {
        /// Sent as "User-Agent"; empty = "TovrinKit/<version> libcurl/<version>".
        std::string userAgent;
        /// When set, replaces every request's own timeout (for tests of the idle timeout).
        std::optional<std::chrono::milliseconds> timeout;
        /// Connections kept open to one host at most; further requests wait for one.
        long maxConnectionsPerHost = 6;
        /// The largest answer body accepted, counted after decompression, as it arrives: a larger
        /// one ends the transfer when it passes the limit.
        std::size_t maxBodyBytes = defaultMaxBodyBytes;
        /// The longest a request may take from start to end, however steadily its bytes flow, so
        /// that a peer sending a byte now and then cannot keep its caller waiting for ever.
        std::chrono::milliseconds deadline = defaultDeadline;
    };

    /// The most header bytes accepted in the answers of one request, redirects included.
    static constexpr std::size_t maxHeaderBytes = 256 * 1024;
    /// The most redirects one GET follows.
    static constexpr long maxRedirects = 10;

    HttpSession();
    explicit HttpSession(Options options);
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    /// The process's shared session, made on first use with the options configureShared gave
    /// (the defaults unless it was called).
    static std::shared_ptr<HttpSession> shared();
    /// Sets the options the shared session will be made with (a program's --timeout); false, and
    /// nothing changed, once it is made.
    static bool configureShared(Options options);

    /// Performs one request and blocks until it ends; safe from any number of threads at once.
    /// A stop request on `stop` ends it with Reason::cancelled within milliseconds.
    [[nodiscard]] std::expected<HttpResponse, HttpFailure> perform(const HttpRequest& request,
                                                                   std::stop_token stop = {}) const;

    /// The User-Agent this session sends.
    const std::string& userAgent() const;

private:
    class Engine;
    std::unique_ptr<Engine> engine_;
};

} // namespace tovrin

#pragma GCC visibility pop
