/*
 * Carries httplib's reads and writes over one accepted socket, with waits that end on readiness,
 * on a timeout or on the stop descriptor. read() serves bytes from a buffer and refills it with
 * one recv once it is empty; take() hands the bytes out and appends them to consumed_. That record
 * grows until beginRequest() clears it, so the call belongs between two requests. Reading, writing
 * and waiting for the next request all block through waitFor().
 */
#include "connection_stream.hpp"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace tovrin::demo {
namespace {

using Clock = std::chrono::steady_clock;

// For an address family other than IPv4 or IPv6, `ip` becomes empty and `port` keeps the caller's
// value.
void describeAddress(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

} // namespace

ConnectionStream::ConnectionStream(int socket, int stopSignal,
                                   std::chrono::microseconds readTimeout,
                                   std::chrono::microseconds writeTimeout)
    : socket_(socket), stopSignal_(stopSignal), readTimeout_(readTimeout),
      writeTimeout_(writeTimeout) {}

ConnectionStream::Wait ConnectionStream::waitFor(short events,
                                                 std::chrono::microseconds timeout) const {
    // The deadline is fixed once, so a poll repeated after a signal waits for the time that is
    // left and not for the whole timeout again.
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        std::array<pollfd, 2> watched = {{{socket_, events, 0}, {stopSignal_, POLLIN, 0}}};
        // Rounds up, because poll counts whole milliseconds: 300 microseconds left become 1 ms,
        // where truncation would give 0 and end the wait early. Past the deadline the value is
        // held at 0, as a negative timeout makes poll wait without limit.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        const int ready = ::poll(watched.data(), watched.size(),
                                 static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        // Tested before the socket, so a stop wins when both descriptors are ready. A poll that
        // fails for another reason than a signal ends the connection the same way.
        if (ready < 0 || watched[1].revents != 0) {
            return Wait::stopping;
        }
        if (ready == 0) {
            return Wait::timedOut;
        }
        // Errors and hang-ups count as ready: the next read or write reports them.
        return Wait::ready;
    }
}

bool ConnectionStream::is_readable() const {
    return bufferStart_ < bufferEnd_ || waitFor(POLLIN, readTimeout_) == Wait::ready;
}

bool ConnectionStream::is_writable() const {
    return waitFor(POLLOUT, writeTimeout_) == Wait::ready;
}

bool ConnectionStream::awaitNextRequest(std::chrono::milliseconds idleTimeout) {
    // The client may have sent its next request together with the last one; those bytes are
    // already in the buffer and poll would not report them.
    return bufferStart_ < bufferEnd_ || waitFor(POLLIN, idleTimeout) == Wait::ready;
}

void ConnectionStream::beginRequest() {
    consumed_.clear();
}

ssize_t ConnectionStream::take(char* ptr, size_t size) {
    // May return less than `size`; the caller reads again for the rest.
    const std::size_t count = std::min(size, bufferEnd_ - bufferStart_);
    std::memcpy(ptr, buffer_.data() + bufferStart_, count);
    consumed_.append(ptr, count);
    bufferStart_ += count;
    return static_cast<ssize_t>(count);
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    if (bufferStart_ < bufferEnd_) {
        return take(ptr, size);
    }
    if (waitFor(POLLIN, readTimeout_) != Wait::ready) {
        return -1;
    }
    ssize_t received;
    do {
        received = ::recv(socket_, buffer_.data(), buffer_.size(), 0);
    } while (received < 0 && errno == EINTR);
    // 0 means the client closed its side, a negative value an error. Both leave the buffer marked
    // empty.
    if (received <= 0) {
        return received;
    }
    // Refilling from the front loses nothing, since this point is reached with all earlier bytes
    // handed out.
    bufferStart_ = 0;
    bufferEnd_ = static_cast<std::size_t>(received);
    return take(ptr, size);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    if (!is_writable()) {
        return -1;
    }
    ssize_t sent;
    do {
        // MSG_NOSIGNAL: a client that left must not raise SIGPIPE in the host process.
        sent = ::send(socket_, ptr, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    // Can be less than `size` when the socket takes part of the data; the caller sends the
    // remainder.
    return sent;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // On failure both outputs stay as the caller passed them.
    if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        describeAddress(address, ip, port);
    }
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        describeAddress(address, ip, port);
    }
}

} // namespace tovrin::demo
