#include "tovrin/game_ping.hpp"

#include "ping/host_lookup.hpp"
#include "ping/pong.hpp"
#include "text/duration_text.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <random>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tovrin {
namespace {

using Clock = std::chrono::steady_clock;

/// At most this many datagrams are read from one socket before the clock is looked at again, so
/// that a flood cannot hold a ping past its deadline.
constexpr int datagramsPerWake = 16;

class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;

    int get() const { return descriptor_; }

private:
    int descriptor_;
};

/// A descriptor that becomes readable once `stop` is requested; none when it cannot be.
class StopWake {
public:
    explicit StopWake(const std::stop_token& stop)
        : wake_(stop.stop_possible() ? ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK) : -1) {
        if (wake_.get() >= 0) {
            onStop_.emplace(stop, Raise{wake_.get()});
        }
    }

    int descriptor() const { return wake_.get(); }

private:
    struct Raise {
        int descriptor;
        void operator()() const noexcept {
            const std::uint64_t one = 1;
            [[maybe_unused]] const auto written = ::write(descriptor, &one, sizeof one);
        }
    };
    Descriptor wake_;
    std::optional<std::stop_callback<Raise>> onStop_;
};

std::uint64_t clientGUID() {
    static const std::uint64_t guid = [] {
        std::random_device random;
        return std::uint64_t{random()} << 32 | random();
    }();
    return guid;
}

std::string systemMessage(int error) {
    return std::system_category().message(error);
}

/// Whether a datagram's source is the address pinged, port included.
bool sameAddress(const sockaddr_storage& source, const sockaddr_storage& pinged) {
    if (source.ss_family != pinged.ss_family) {
        return false;
    }
    if (source.ss_family == AF_INET6) {
        const auto& from = reinterpret_cast<const sockaddr_in6&>(source);
        const auto& to = reinterpret_cast<const sockaddr_in6&>(pinged);
        return from.sin6_port == to.sin6_port &&
               std::memcmp(&from.sin6_addr, &to.sin6_addr, sizeof from.sin6_addr) == 0;
    }
    const auto& from = reinterpret_cast<const sockaddr_in&>(source);
    const auto& to = reinterpret_cast<const sockaddr_in&>(pinged);
    return from.sin_port == to.sin_port && from.sin_addr.s_addr == to.sin_addr.s_addr;
}

/// One address being pinged, from a UDP socket of its own. Only datagrams from that address and
/// port are read. The first ping goes out unconnected, the least work; the retry connects the
/// socket first, since only a connected socket is told of a refusal (the ICMP "port unreachable"
/// of a host where nothing listens).
class PingTarget {
public:
    explicit PingTarget(ping::PingAddress address)
        : address_(std::move(address)),
          socket_(::socket(address_.socketAddress.ss_family,
                           SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
        if (socket_.get() < 0) {
            failWith(GamePingError::noAnswer("Could not open a socket to ping " + address_.text +
                                             " (" + systemMessage(errno) + ")"));
        }
    }

    bool waiting() const { return !failure_; }
    const std::optional<GamePingError>& failure() const { return failure_; }
    int descriptor() const { return socket_.get(); }
    const std::string& address() const { return address_.text; }

    void sendPing() {
        const auto* destination = reinterpret_cast<const sockaddr*>(&address_.socketAddress);
        if (!sent_.empty() && ::connect(socket_.get(), destination, address_.length) != 0) {
            failOn(errno);
            return;
        }
        const Clock::time_point now = Clock::now();
        const auto timestamp = static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count());
        const auto datagram = ping::pingDatagram(timestamp, clientGUID());
        sent_.push_back({timestamp, now});
        timestamps_.push_back(timestamp);
        if (::sendto(socket_.get(), datagram.data(), datagram.size(), MSG_NOSIGNAL, destination,
                     address_.length) < 0 &&
            errno != EAGAIN && errno != EWOULDBLOCK) {
            failOn(errno);
        }
    }

    /// Reads what has arrived: the pong that answers a ping of ours, or nothing yet (the target
    /// may have failed meanwhile).
    std::optional<GamePong> receive() {
        // One byte more than a pong may have, so that a longer datagram shows as one.
        std::array<unsigned char, maximumPongBytes + 1> buffer;
        for (int read = 0; read < datagramsPerWake; ++read) {
            sockaddr_storage source{};
            socklen_t sourceLength = sizeof source;
            const auto size = ::recvfrom(socket_.get(), buffer.data(), buffer.size(), 0,
                                         reinterpret_cast<sockaddr*>(&source), &sourceLength);
            const Clock::time_point arrived = Clock::now();
            if (size < 0) {
                if (errno == EINTR) {
                    continue;
                }
                if (errno != EAGAIN && errno != EWOULDBLOCK) {
                    failOn(errno);
                }
                return std::nullopt;
            }
            if (!sameAddress(source, address_.socketAddress)) {
                continue;
            }
            auto reading = ping::readPong(std::span(buffer.data(), static_cast<std::size_t>(size)),
                                          timestamps_);
            if (auto* answered = std::get_if<ping::AnsweredPong>(&reading)) {
                const auto ping = std::ranges::find(sent_, answered->timestamp, &Sent::timestamp);
                return GamePong{
                    .status = std::move(answered->status),
                    .roundTrip =
                        std::chrono::duration_cast<std::chrono::microseconds>(arrived - ping->at),
                    .address = address_.text,
                };
            }
            if (auto* malformed = std::get_if<ping::MalformedPong>(&reading)) {
                failWith(GamePingError::malformed(
                    "The answer of " + address_.text +
                    " to the ping is no game server's pong: " + malformed->reason));
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

private:
    struct Sent {
        std::uint64_t timestamp;
        Clock::time_point at;
    };

    void failOn(int error) {
        if (error == ECONNREFUSED) {
            failWith(GamePingError::noAnswer(
                address_.text + " refused the ping: no game server listens on that UDP port "
                                "(check the port, and that the server is running)"));
        } else {
            failWith(GamePingError::noAnswer("Could not ping " + address_.text + " (" +
                                             systemMessage(error) + ")"));
        }
    }
    void failWith(GamePingError failure) {
        if (!failure_) {
            failure_ = std::move(failure);
        }
    }

    ping::PingAddress address_;
    Descriptor socket_;
    std::vector<Sent> sent_;
    std::vector<std::uint64_t> timestamps_; // sent_'s, as the pong's reader takes them
    std::optional<GamePingError> failure_;
};

class Exchange {
public:
    Exchange(std::vector<ping::PingAddress> addresses, ping::PingDeadline deadline,
             const std::stop_token& stop)
        : deadline_(deadline), retryAt_(Clock::now() + gamePingRetryAfter), wake_(stop) {
        targets_.reserve(addresses.size()); // polledTargets_ points into it
        for (auto& address : addresses) {
            targets_.emplace_back(std::move(address));
        }
    }

    [[nodiscard]] std::expected<GamePong, GamePingError> run() {
        sendPings();
        bool retried = false;
        while (std::ranges::any_of(targets_, &PingTarget::waiting)) {
            const Clock::time_point now = Clock::now();
            if (now >= deadline_.end) {
                return std::unexpected(timedOut());
            }
            if (!retried && now >= retryAt_) {
                retried = true;
                sendPings();
                continue;
            }
            const auto until = retried ? deadline_.end : std::min(retryAt_, deadline_.end);
            if (auto ending = awaitReadable(until - now)) {
                return std::unexpected(*std::move(ending));
            }
            for (std::size_t index = 0; index < polled_.size(); ++index) {
                if (polled_[index].revents != 0 && polledTargets_[index] != nullptr) {
                    if (auto pong = polledTargets_[index]->receive()) {
                        return *std::move(pong);
                    }
                }
            }
        }
        return std::unexpected(failureOfAll());
    }

private:
    void sendPings() {
        for (PingTarget& target : targets_) {
            if (target.waiting()) {
                target.sendPing();
            }
        }
    }

    /// Polls the waiting targets' sockets and the stop request for at most `wait`; gives what
    /// ends the ping, if anything: the stop request, or a poll that fails.
    std::optional<GamePingError> awaitReadable(Clock::duration wait) {
        polled_.clear();
        polledTargets_.clear();
        if (wake_.descriptor() >= 0) {
            polled_.push_back({wake_.descriptor(), POLLIN, 0});
            polledTargets_.push_back(nullptr);
        }
        for (PingTarget& target : targets_) {
            if (target.waiting()) {
                polled_.push_back({target.descriptor(), POLLIN, 0});
                polledTargets_.push_back(&target);
            }
        }
        const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
        const int ready =
            ::poll(polled_.data(), polled_.size(),
                   static_cast<int>(std::min<decltype(milliseconds)>(milliseconds, INT_MAX)));
        if (ready < 0) {
            if (errno != EINTR) {
                return GamePingError::noAnswer("Could not wait for the game server's pong (" +
                                               systemMessage(errno) + ")");
            }
            std::ranges::for_each(polled_, [](pollfd& entry) { entry.revents = 0; });
        }
        if (wake_.descriptor() >= 0 && polled_.front().revents != 0) {
            return GamePingError::cancelled();
        }
        return std::nullopt;
    }

    /// Every target has failed: a server's malformed answer says most, then the first failure.
    GamePingError failureOfAll() const {
        for (const PingTarget& target : targets_) {
            if (target.failure()->is<GamePingError::Malformed>()) {
                return *target.failure();
            }
        }
        return *targets_.front().failure();
    }

    GamePingError timedOut() const {
        std::string silent;
        for (const PingTarget& target : targets_) {
            if (target.failure() && target.failure()->is<GamePingError::Malformed>()) {
                return *target.failure();
            }
            if (target.waiting()) {
                silent += (silent.empty() ? "" : " or ") + target.address();
            }
        }
        return GamePingError::noAnswer("No answer from the game server at " + silent + " within " +
                                       text::describeDuration(deadline_.length) +
                                       ": check the host and port, and that the server is "
                                       "running");
    }

    ping::PingDeadline deadline_;
    Clock::time_point retryAt_;
    StopWake wake_;
    std::vector<PingTarget> targets_;
    std::vector<pollfd> polled_;
    std::vector<PingTarget*> polledTargets_;
};

} // namespace

std::string GamePingError::message() const {
    struct Message {
        std::string operator()(const Unresolved& failure) const { return failure.text; }
        std::string operator()(const NoAnswer& failure) const { return failure.text; }
        std::string operator()(const Malformed& failure) const { return failure.text; }
        std::string operator()(const Cancelled&) const { return "The ping was cancelled"; }
    };
    return std::visit(Message{}, value_);
}

std::expected<GamePong, GamePingError> pingGameServer(std::string_view host, std::uint16_t port,
                                                      std::chrono::milliseconds deadline,
                                                      std::stop_token stop) {
    const ping::PingDeadline end{Clock::now() + deadline, deadline};
    if (stop.stop_requested()) {
        return std::unexpected(GamePingError::cancelled());
    }
    auto addresses = ping::lookUpHost(host, port, end, stop);
    if (!addresses) {
        return std::unexpected(std::move(addresses).error());
    }
    return Exchange(*std::move(addresses), end, stop).run();
}

} // namespace tovrin
