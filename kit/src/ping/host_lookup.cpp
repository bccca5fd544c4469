/*
 * Turns a host and port into at most one IPv4 and one IPv6 socket address, each with printable
 * text. The host is first tried as a written-out address on the caller's thread, and only when
 * that fails does a detached thread ask the resolver. The two threads share one mutex-guarded
 * record: the worker fills it and signals, while the caller waits for that signal, a stop request
 * or the deadline. Both paths pass the resolver's list through the same filter, which copies what
 * it keeps, so the list can be freed on return.
 */
#include "ping/host_lookup.hpp"

#include "text/duration_text.hpp"

#include <arpa/inet.h>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <system_error>
#include <thread>

namespace tovrin::ping {
namespace {

using AddressList = std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)>;

/// A lookup that may outlive the ping that asked for it: the thread that runs it keeps it.
struct NameLookup {
    std::mutex mutex;
    // The waits that take a stop_token exist only on the _any variant.
    std::condition_variable_any finished;
    // Covers spurious wake-ups and a signal sent before the wait began; the fields below mean
    // something only once this is true.
    bool done = false;
    int status = 0;
    int systemError = 0; // errno, for EAI_SYSTEM
    AddressList addresses{nullptr, &::freeaddrinfo};
};

addrinfo hintsFor(int flags) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // One socket type gives one entry per address; left at zero, the list could repeat an address
    // for each type.
    hints.ai_socktype = SOCK_DGRAM;
    // The service passed is a port printed in digits, so no service name has to be looked up.
    hints.ai_flags = AI_NUMERICSERV | flags;
    return hints;
}

std::string quoted(std::string_view host) {
    return "\"" + std::string(host) + "\"";
}

std::string textOf(const sockaddr_storage& address) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET6) {
        const auto& inet6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &inet6.sin6_addr, text, sizeof text);
        // The brackets keep the port's colon apart from those inside an IPv6 address.
        return "[" + std::string(text) + "]:" + std::to_string(ntohs(inet6.sin6_port));
    }
    const auto& inet = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &inet.sin_addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(ntohs(inet.sin_port));
}

std::vector<PingAddress> firstOfEachFamily(const addrinfo* list) {
    std::vector<PingAddress> chosen;
    bool hasIPv4 = false;
    bool hasIPv6 = false;
    for (const addrinfo* entry = list; entry != nullptr; entry = entry->ai_next) {
        // A reference, so that setting it below marks the family as taken. Any other family
        // borrows the IPv4 flag here, but is skipped before it could set it. A list of IPv6 a,
        // IPv4 b, IPv6 c gives a, b.
        bool& has = entry->ai_family == AF_INET6 ? hasIPv6 : hasIPv4;
        if ((entry->ai_family != AF_INET && entry->ai_family != AF_INET6) || has ||
            entry->ai_addrlen > sizeof(sockaddr_storage)) {
            continue;
        }
        has = true;
        PingAddress address;
        // The length check above keeps this copy inside socketAddress.
        std::memcpy(&address.socketAddress, entry->ai_addr, entry->ai_addrlen);
        address.length = entry->ai_addrlen;
        address.text = textOf(address.socketAddress);
        chosen.push_back(std::move(address));
    }
    return chosen;
}

[[nodiscard]] std::expected<std::vector<PingAddress>, GamePingError> found(std::string_view host,
                                                                           const addrinfo* list) {
    auto addresses = firstOfEachFamily(list);
    if (addresses.empty()) {
        return std::unexpected(GamePingError::unresolved("The game server's host " + quoted(host) +
                                                         " has no IPv4 or IPv6 address"));
    }
    return addresses;
}

std::unexpected<GamePingError> lookupFailure(std::string_view host, const NameLookup& lookup) {
    return std::unexpected(GamePingError::unresolved(
        "Could not resolve the game server's host " + quoted(host) + " (" +
        (lookup.status == EAI_SYSTEM ? std::system_category().message(lookup.systemError)
                                     : ::gai_strerror(lookup.status)) +
        "): check its name"));
}

} // namespace

std::expected<std::vector<PingAddress>, GamePingError> lookUpHost(std::string_view host,
                                                                  std::uint16_t port,
                                                                  const PingDeadline& deadline,
                                                                  const std::stop_token& stop) {
    // The c_str() calls below would end at the NUL, so "a\0b" would be looked up as "a".
    if (host.find('\0') != std::string_view::npos) {
        return std::unexpected(GamePingError::unresolved(
            "The game server's host holds a NUL character: it is no host name or address"));
    }
    const std::string name(host);
    const std::string service = std::to_string(port);

    const addrinfo numeric = hintsFor(AI_NUMERICHOST);
    addrinfo* written = nullptr;
    // With AI_NUMERICHOST getaddrinfo only parses the text; a host name fails here and goes on to
    // the thread.
    if (::getaddrinfo(name.c_str(), service.c_str(), &numeric, &written) == 0) {
        const AddressList addresses(written, &::freeaddrinfo);
        return found(host, addresses.get());
    }

    auto lookup = std::make_shared<NameLookup>();
    try {
        // Captures copies and a share of the lookup, nothing by reference, because the thread may
        // still run after this function has returned.
        std::thread([lookup, name, service] {
            const addrinfo hints = hintsFor(0);
            addrinfo* list = nullptr;
            const int status = ::getaddrinfo(name.c_str(), service.c_str(), &hints, &list);
            // Saved before the mutex is locked, since a later call on this thread may change
            // errno.
            const int systemError = errno;
            std::lock_guard lock(lookup->mutex);
            lookup->status = status;
            lookup->systemError = systemError;
            lookup->addresses.reset(list);
            lookup->done = true;
            lookup->finished.notify_all();
        }).detach();
    } catch (const std::system_error& error) {
        return std::unexpected(
            GamePingError::unresolved("Could not start looking up the game server's host " +
                                      quoted(host) + " (" + error.code().message() + ")"));
    }
    std::unique_lock lock(lookup->mutex);
    // Gives the predicate's last value, so a finished lookup counts even if the deadline has just
    // passed or a stop was requested. False leaves two causes, which the stop token tells apart.
    if (!lookup->finished.wait_until(lock, stop, deadline.end, [&] { return lookup->done; })) {
        if (stop.stop_requested()) {
            return std::unexpected(GamePingError::cancelled());
        }
        return std::unexpected(GamePingError::unresolved(
            "The game server's host " + quoted(host) + " did not resolve within " +
            text::describeDuration(deadline.length) + ": check the name and the network"));
    }
    if (lookup->status != 0) {
        return lookupFailure(host, *lookup);
    }
    return found(host, lookup->addresses.get());
}

} // namespace tovrin::ping
