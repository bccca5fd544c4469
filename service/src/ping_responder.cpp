/*
 * Answers pings on a UDP socket from one background thread. The constructor resolves and binds the
 * address, learns the actual port and starts the thread last, so that the thread finds its state
 * ready. The thread waits on the socket and on an eventfd together; stop writes to the eventfd,
 * joins the thread and then closes both descriptors. PingResponder itself just forwards to the
 * Engine.
 */
#include "ping_responder.hpp"

#include "address_text.hpp"
#include "tovrin/demo/demo_data.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace tovrin::demo {
namespace {

constexpr std::array<unsigned char, 16> magic = {0x00, 0xff, 0xff, 0x00, 0xfe, 0xfe, 0xfe, 0xfe,
                                                 0xfd, 0xfd, 0xfd, 0xfd, 0x12, 0x34, 0x56, 0x78};
// 33 bytes: type, timestamp, magic and client GUID, in that order.
constexpr std::size_t pingSize = 1 + 8 + magic.size() + 8;

// The size is compared first, so bytes beyond those received are not examined. The client GUID is
// not checked.
bool isPing(const unsigned char* datagram, std::size_t size) {
    return size == pingSize && datagram[0] == 0x01 &&
           std::equal(magic.begin(), magic.end(), datagram + 9);
}

std::string pongFor(const unsigned char* ping, const std::string& text) {
    std::string pong(1, '\x1c');
    pong.append(reinterpret_cast<const char*>(ping + 1), 8); // the ping's timestamp
    // Most significant byte first, from bits 56 to 63 down to bits 0 to 7.
    for (int shift = 56; shift >= 0; shift -= 8) {
        pong += static_cast<char>(demoServerGUID >> shift);
    }
    pong.append(reinterpret_cast<const char*>(magic.data()), magic.size());
    // The text's length as two bytes, high byte first: 300 becomes 0x01 0x2c. Lengths above 65535
    // do not fit.
    pong += static_cast<char>(text.size() >> 8);
    pong += static_cast<char>(text.size() & 0xff);
    return pong + text;
}

[[noreturn]] void failToBind(int error, const std::string& host, std::uint16_t port) {
    throw std::system_error(error, std::generic_category(),
                            "The demo service cannot answer game pings on " +
                                describeAddress(host, port) + " (UDP)");
}

} // namespace

class PingResponder::Engine {
public:
    Engine(const std::string& host, std::uint16_t port, ServerText text)
        : text_(std::move(text)), stop_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        addrinfo hints{};
        hints.ai_socktype = SOCK_DGRAM;
        hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
        addrinfo* found = nullptr;
        if (const int status =
                ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
            status != 0) {
            // errno carries the cause just for EAI_SYSTEM; other resolver failures have codes of
            // their own and are reported as an unavailable address.
            failToBind(status == EAI_SYSTEM ? errno : EADDRNOTAVAIL, host, port);
        }
        socket_ = ::socket(found->ai_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const bool bound = socket_ >= 0 && ::bind(socket_, found->ai_addr, found->ai_addrlen) == 0;
        // Saved at once, since the calls that follow may overwrite errno.
        const int error = errno;
        ::freeaddrinfo(found);
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (!bound || stop_ < 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            closeAll();
            failToBind(bound ? errno : error, host, port);
        }
        // Read back from the socket because a requested port 0 leaves the choice to the system.
        port_ = ntohs(address.ss_family == AF_INET6
                          ? reinterpret_cast<const sockaddr_in6&>(address).sin6_port
                          : reinterpret_cast<const sockaddr_in&>(address).sin_port);
        thread_ = std::thread([this] { answerPings(); });
    }

    ~Engine() { stop(); }

    std::uint16_t port() const { return port_; }

    // The lock lets several callers stop at once: a later one finds no joinable thread and both
    // descriptors at -1. Must not be called from the ServerText callback, because that runs on the
    // thread being joined.
    void stop() {
        std::lock_guard lock(stopping_);
        if (thread_.joinable()) {
            const std::uint64_t one = 1;
            [[maybe_unused]] const auto written = ::write(stop_, &one, sizeof one);
            // Joined before closing, so the thread cannot poll a descriptor that is closed or
            // already reused.
            thread_.join();
        }
        closeAll();
    }

private:
    void answerPings() {
        std::array<unsigned char, 2048> datagram;
        std::array<pollfd, 2> waits{pollfd{socket_, POLLIN, 0}, pollfd{stop_, POLLIN, 0}};
        for (;;) {
            if (::poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR) {
                return;
            }
            if (waits[1].revents != 0) {
                return;
            }
            if (waits[0].revents == 0) {
                continue;
            }
            sockaddr_storage from{};
            socklen_t length = sizeof from;
            // poll may report a datagram that is then dropped, for example for a bad checksum;
            // MSG_DONTWAIT keeps the thread from blocking here, where it would miss the stop
            // signal.
            const auto size = ::recvfrom(socket_, datagram.data(), datagram.size(), MSG_DONTWAIT,
                                         reinterpret_cast<sockaddr*>(&from), &length);
            if (size < 0 || !isPing(datagram.data(), static_cast<std::size_t>(size))) {
                continue;
            }
            // The callback runs on this background thread, so whatever it reads must allow for
            // that.
            const std::string pong = pongFor(datagram.data(), text_(port_));
            ::sendto(socket_, pong.data(), pong.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                     reinterpret_cast<const sockaddr*>(&from), length);
        }
    }

    void closeAll() {
        // Setting -1 makes a repeated call harmless to a descriptor number the system has since
        // given to something else.
        for (int* descriptor : {&socket_, &stop_}) {
            if (*descriptor >= 0) {
                ::close(*descriptor);
                *descriptor = -1;
            }
        }
    }

    ServerText text_;
    int socket_ = -1;
    int stop_ = -1;
    std::uint16_t port_ = 0;
    std::mutex stopping_;
    std::thread thread_;
};

PingResponder::PingResponder(const std::string& host, std::uint16_t port, ServerText text)
    : engine_(std::make_unique<Engine>(host, port, std::move(text))) {}

// Defined here, where Engine is complete, as unique_ptr needs for deleting it.
PingResponder::~PingResponder() = default;

std::uint16_t PingResponder::port() const {
    return engine_->port();
}

void PingResponder::stop() {
    engine_->stop();
}

} // namespace tovrin::demo
