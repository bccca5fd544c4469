#include "raw_http.hpp"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tovrin::demo::testing {
namespace {

int connectTo(std::uint16_t port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        throw std::runtime_error(std::string("socket(): ") + std::strerror(errno));
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        ::close(socket);
        throw std::runtime_error("cannot connect to 127.0.0.1:" + std::to_string(port) + ": " +
                                 std::strerror(error));
    }
    return socket;
}

} // namespace

RawConnection::RawConnection(std::uint16_t port) : socket_(connectTo(port)) {}

RawConnection::~RawConnection() {
    ::close(socket_);
}

void RawConnection::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const auto sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0) {
            throw std::runtime_error(std::string("send(): ") + std::strerror(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

std::optional<std::string> RawConnection::readUntilClosed(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::string received;
    char chunk[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd watched{socket_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&watched, 1, static_cast<int>(left.count())) <= 0) {
            return std::nullopt;
        }
        const auto count = ::recv(socket_, chunk, sizeof chunk, 0);
        if (count <= 0) {
            // 0: orderly close; below 0: reset, which also means the peer dropped us.
            return received;
        }
        received.append(chunk, static_cast<std::size_t>(count));
    }
}

bool acceptsConnections(std::uint16_t port) {
    try {
        RawConnection connection(port);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

std::optional<std::string> RawResponse::header(std::string_view name) const {
    for (const Header& candidate : headers) {
        if (strcasecmp(candidate.name.c_str(), std::string(name).c_str()) == 0) {
            return candidate.value;
        }
    }
    return std::nullopt;
}

RawResponse parseResponse(std::string_view bytes) {
    RawResponse response;
    const auto headEnd = bytes.find("\r\n\r\n");
    if (headEnd == std::string_view::npos) {
        throw std::runtime_error("no complete response head in: " + std::string(bytes));
    }
    std::string_view head = bytes.substr(0, headEnd);
    response.body = std::string(bytes.substr(headEnd + 4));
    // "HTTP/1.1 200 OK"
    response.status = std::stoi(std::string(head.substr(9, 3)));
    for (auto lineEnd = head.find("\r\n"); lineEnd != std::string_view::npos;) {
        head.remove_prefix(lineEnd + 2);
        lineEnd = head.find("\r\n");
        const std::string_view line = head.substr(0, lineEnd);
        const auto colon = line.find(':');
        auto value = line.substr(colon + 1);
        value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
        response.headers.push_back({std::string(line.substr(0, colon)), std::string(value)});
    }
    return response;
}

} // namespace tovrin::demo::testing
