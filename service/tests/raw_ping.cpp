/*
 * Builds the ping and takes apart the pong byte by byte, and carries datagrams over a UDP socket
 * to the loopback address. The two byte-order helpers serve both directions, so numbers go out and
 * come in with the highest byte first. A test passes the result of pingDatagram to exchange and
 * gives the answer to parsePong.
 */
#include "raw_ping.hpp"

#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace tovrin::demo::testing {
namespace {

// The length is passed because the literal begins with a zero byte: measured as a C string it
// would be empty.
constexpr std::string_view magic{"\x00\xff\xff\x00\xfe\xfe\xfe\xfe\xfd\xfd\xfd\xfd\x12\x34\x56\x78",
                                 16};

// Takes the highest of the `size` low bytes first: 0x1234 in 2 bytes gives 0x12 at shift 8, then
// 0x34 at shift 0.
void appendBigEndian(std::string& bytes, std::uint64_t value, int size) {
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8) {
        bytes += static_cast<char>(value >> shift);
    }
}

std::uint64_t readBigEndian(std::string_view bytes) {
    std::uint64_t value = 0;
    for (const char byte : bytes) {
        // Without the cast a signed char such as 0xFE would sign-extend and set the bits above it.
        value = value << 8 | static_cast<unsigned char>(byte);
    }
    return value;
}

} // namespace

std::string pingDatagram(std::uint64_t timestamp) {
    std::string ping(1, '\x01');
    appendBigEndian(ping, timestamp, 8);
    ping += magic;
    appendBigEndian(ping, 0x1234, 8); // the client's GUID
    return ping;
}

std::optional<RawPong> parsePong(std::string_view bytes) {
    // The head is 1 + 8 + 8 + 16 + 2 = 35 bytes, with the text's length at 33. The size is tested
    // first, so the reads after it stay in range.
    if (bytes.size() < 35 || bytes[0] != '\x1c' ||
        readBigEndian(bytes.substr(33, 2)) != bytes.size() - 35) {
        return std::nullopt;
    }
    return RawPong{.timestamp = readBigEndian(bytes.substr(1, 8)),
                   .serverGUID = readBigEndian(bytes.substr(9, 8)),
                   .hasMagic = bytes.substr(17, 16) == magic,
                   .text = std::string(bytes.substr(35))};
}

RawDatagrams::RawDatagrams(std::uint16_t port)
    : socket_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Connecting a UDP socket sends nothing; it fixes the peer, so send needs no address and a
    // refusal by the port can show up as an error.
    if (socket_ < 0 ||
        ::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        throw std::runtime_error("cannot send datagrams to 127.0.0.1:" + std::to_string(port) +
                                 ": " + std::strerror(errno));
    }
}

RawDatagrams::~RawDatagrams() {
    ::close(socket_);
}

void RawDatagrams::send(std::string_view datagram) {
    if (::send(socket_, datagram.data(), datagram.size(), 0) < 0) {
        throw std::runtime_error(std::string("send(): ") + std::strerror(errno));
    }
}

std::optional<std::string> RawDatagrams::exchange(std::string_view datagram,
                                                  std::chrono::milliseconds patience) {
    send(datagram);
    pollfd watched{socket_, POLLIN, 0};
    if (::poll(&watched, 1, static_cast<int>(patience.count())) <= 0) {
        return std::nullopt;
    }
    // Larger than any UDP payload over IPv4, so a datagram is never cut.
    std::array<char, 65536> buffer;
    const auto size = ::recv(socket_, buffer.data(), buffer.size(), 0);
    if (size < 0) {
        return std::nullopt;
    }
    return std::string(buffer.data(), static_cast<std::size_t>(size));
}

} // namespace tovrin::demo::testing
