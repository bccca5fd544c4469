// The game server's ping against real UDP peers on loopback: the demo service, and a peer of this
// test's making that answers as its script says, hostile or faulty. Every fault ends in its one
// GamePingError or is ignored.
#include "tovrin/demo/demo_data.hpp"
#include "tovrin/demo/demo_service.hpp"
#include "tovrin/game_ping.hpp"

#include <arpa/inet.h>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <ostream>
#include <poll.h>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tovrin {

// How a failed expectation shows the values (found by argument-dependent lookup, so here).
void PrintTo(const GameServerStatus& status, std::ostream* out) {
    // Generic, because the optional fields hold texts as well as numbers. An absent value prints
    // as "(none)", which keeps it apart from a 0 or an empty text in a failure message.
    const auto optional = [](const auto& value) {
        std::ostringstream text;
        if (value) {
            text << *value;
        } else {
            text << "(none)";
        }
        return text.str();
    };
    *out << "{" << status.edition << "; " << status.messageOfTheDay << "; " << status.protocol
         << "; " << status.version << "; " << status.playersOnline << "; " << status.maxPlayers
         << "; " << optional(status.subMessageOfTheDay) << "; " << optional(status.gameMode) << "; "
         << optional(status.gameModeNumber) << "; " << optional(status.portIPv4) << "; "
         << optional(status.portIPv6) << "}";
}

void PrintTo(const GamePingError& error, std::ostream* out) {
    *out << "\"" << error.message() << "\"";
}

namespace {

using namespace std::chrono_literals;

// How long a ping that must end on an event may take: it guards against a hang only, so that no
// load can make it run out.
constexpr auto patience = 1min;
// 2026-12-31T20:15:30Z
constexpr std::int64_t eveningNow = 1798748130;

// The length is given because the first byte is NUL: measured as a C string, the view would be
// empty.
constexpr std::string_view magic{"\x00\xff\xff\x00\xfe\xfe\xfe\xfe\xfd\xfd\xfd\xfd\x12\x34\x56\x78",
                                 16};

// Appends the lowest `size` bytes of the value, most significant first; higher bits are dropped.
// With value 0x0123 and size 2, shift 8 appends 0x01 and shift 0 appends 0x23. The size must be
// from 1 to 8, or the shift would reach the width of the value.
void appendBigEndian(std::string& bytes, std::uint64_t value, int size) {
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8) {
        bytes += static_cast<char>(value >> shift);
    }
}

/// A pong as a game server writes it: 0x1c, the ping's timestamp, a server GUID, the magic bytes,
/// the text's length and the text.
std::string pong(std::uint64_t timestamp, std::string_view text) {
    // The parts before the text take 1 + 8 + 8 + 16 + 2 = 35 bytes: the magic starts at offset 17,
    // the length at 33 and the text at 35. The cases below that cut or alter a pong rely on these
    // offsets.
    std::string bytes(1, '\x1c');
    appendBigEndian(bytes, timestamp, 8);
    appendBigEndian(bytes, 0x5345525645520001, 8);
    bytes += magic;
    appendBigEndian(bytes, text.size(), 2);
    return bytes + std::string(text);
}

/// A server's whole text, with "{motd}" and "{online}" filled in.
std::string serverText(std::string_view motd, std::string_view online = "12") {
    // The player count is passed as text, so that a case can put something there that is not a
    // valid count.
    return "MCPE;" + std::string(motd) + ";766;1.21.50;" + std::string(online) +
           ";40;1234;Overworld;Survival;1;19132;19133;";
}

/// A loopback UDP socket, bound to a free port of 127.0.0.1.
class LoopbackSocket {
public:
    LoopbackSocket() : socket_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        // The zeroed address leaves the port at 0, which asks the system to choose a free one.
        // getsockname then reads the chosen port back into the same struct, in network byte order.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("cannot bind a UDP socket on 127.0.0.1");
        }
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackSocket() { close(); }
    // A copy would own the same descriptor, and both would close it.
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    int descriptor() const { return socket_; }
    std::uint16_t port() const { return port_; }
    // The -1 marks the socket as closed, so a second call, the destructor's included, does nothing
    // and cannot close a descriptor number that has been reused since.
    void close() {
        if (socket_ >= 0) {
            ::close(socket_);
            socket_ = -1;
        }
    }

private:
    int socket_;
    std::uint16_t port_ = 0;
};

/// A game server of this test's making on 127.0.0.1: every ping that arrives goes to its script,
/// on the peer's thread, which answers as it likes (or not at all).
class PongPeer {
public:
    struct Ping {
        // In host byte order, as decoded from the ping; pong() takes it in this form and writes it
        // back big-endian.
        std::uint64_t timestamp;
        int number; ///< 1 for the first ping the peer received
    };
    /// `stop` is requested when the peer is destroyed.
    using Script = std::function<void(const Ping&, PongPeer&, const std::stop_token& stop)>;

    // The thread starts in the body, when every other member has been constructed. It waits in
    // poll without a timeout, so the eventfd is what lets the destructor wake it.
    explicit PongPeer(Script script) : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        thread_ = std::jthread(
            [this, script = std::move(script)](std::stop_token stop) { serve(script, stop); });
    }
    ~PongPeer() {
        // The stop is requested before the wake-up, so that the woken loop finds it set. Without
        // the write, a peer that receives nothing more would stay in poll and the join would hang.
        // The eventfd is closed only after the join, as the thread polls it until then.
        thread_.request_stop();
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wake_, &one, sizeof one);
        thread_.join();
        ::close(wake_);
    }
    PongPeer(const PongPeer&) = delete;
    PongPeer& operator=(const PongPeer&) = delete;

    std::uint16_t port() const { return socket_.port(); }

    /// Sends `bytes` to where the last ping came from, from the peer's port.
    void answer(std::string_view bytes) { sendFrom(socket_.descriptor(), bytes); }
    /// The same from another port of 127.0.0.1, as a second server on the same machine would.
    void answerFromAnotherPort(std::string_view bytes) {
        sendFrom(otherSocket_.descriptor(), bytes);
    }

    /// Waits until `count` pings have arrived; false if they have not within the patience.
    bool awaitPings(int count) {
        // The predicate is checked under the lock before any waiting, so pings that came earlier
        // count too. It asks for at least `count`, because a ping may be repeated in the meantime.
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, patience, [&] { return pings_ >= count; });
    }
    // Returns a copy made under the lock, as the peer's thread may append while the test reads.
    std::vector<std::uint64_t> timestamps() {
        std::lock_guard lock(mutex_);
        return timestamps_;
    }

private:
    // The peer's thread runs this loop: wait, receive, check, record, then call the script. The
    // script runs on the same thread, so pings that arrive meanwhile queue in the socket, and a
    // script that loops must watch `stop` or the destructor's join never returns.
    void serve(const Script& script, const std::stop_token& stop) {
        std::array<pollfd, 2> waits{pollfd{socket_.descriptor(), POLLIN, 0},
                                    pollfd{wake_, POLLIN, 0}};
        std::array<unsigned char, 2048> datagram;
        while (!stop.stop_requested()) {
            // If poll was interrupted, or only the eventfd woke it, there is no datagram to read:
            // the loop goes back to its condition, which sees a requested stop.
            if (::poll(waits.data(), waits.size(), -1) <= 0 || waits[0].revents == 0) {
                continue;
            }
            from_ = {};
            // recvfrom overwrites the length with that of the sender's address, so the full
            // capacity is set again before each call.
            fromLength_ = sizeof from_;
            const auto size = ::recvfrom(socket_.descriptor(), datagram.data(), datagram.size(), 0,
                                         reinterpret_cast<sockaddr*>(&from_), &fromLength_);
            // A ping has 33 bytes: 0x01, 8 of timestamp, 16 of magic from offset 9, and 8 more
            // that are not examined. The size is compared first, which also turns away a failed
            // receive (-1) and keeps bytes left by an earlier datagram from being read. Whatever
            // does not match is neither counted nor answered.
            if (size != 33 || datagram[0] != 0x01 ||
                std::string_view(reinterpret_cast<const char*>(&datagram[9]), magic.size()) !=
                    magic) {
                continue;
            }
            std::uint64_t timestamp = 0;
            // The inverse of appendBigEndian: each step moves what has been read up by 8 bits, so
            // the bytes 0x01 0x02 give 0x0102.
            for (int i = 1; i <= 8; ++i) {
                timestamp = timestamp << 8 | datagram[i];
            }
            int number = 0;
            {
                // The lock covers only the bookkeeping and is released before the script runs. A
                // script may therefore call awaitPings or timestamps, which take the same mutex.
                // As the ping is recorded before the script is called, awaitPings also counts
                // pings that a script leaves unanswered.
                std::lock_guard lock(mutex_);
                number = ++pings_;
                timestamps_.push_back(timestamp);
            }
            arrived_.notify_all();
            script(Ping{timestamp, number}, *this, stop);
        }
    }

    // What sendto returns is not looked at: UDP promises no delivery, and the tests judge by what
    // the ping reports.
    void sendFrom(int socket, std::string_view bytes) {
        ::sendto(socket, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&from_),
                 fromLength_);
    }

    LoopbackSocket socket_;
    // Has the same address as socket_ but a port of its own, so a pong sent from it differs from a
    // genuine one in its source port alone.
    LoopbackSocket otherSocket_;
    int wake_;
    // Written by serve and read by sendFrom without the mutex, so the answer methods may be called
    // only from the script, on the peer's thread.
    sockaddr_storage from_{};
    socklen_t fromLength_ = 0;
    std::mutex mutex_;
    std::condition_variable arrived_;
    int pings_ = 0;
    std::vector<std::uint64_t> timestamps_;
    std::jthread thread_; // last: it uses the members above
};

/// Answers every ping with what `bytes` makes of its timestamp.
PongPeer::Script answering(std::function<std::string(std::uint64_t timestamp)> bytes) {
    // The function is moved into the script and lives as long as it does. What that function
    // captures by reference must outlive the peer.
    return
        [bytes = std::move(bytes)](const PongPeer::Ping& ping, PongPeer& peer,
                                   const std::stop_token&) { peer.answer(bytes(ping.timestamp)); };
}

// The pings are still received and counted. This peer stands for a server that is there but says
// nothing, unlike a closed port, where the system refuses the ping.
PongPeer::Script silent() {
    return [](const PongPeer::Ping&, PongPeer&, const std::stop_token&) {};
}

// Puts either outcome into words, so that a failed check shows what came even when it was the
// wrong kind.
std::string describe(const std::expected<GamePong, GamePingError>& result) {
    return result ? "a pong with the message \"" + result->status.messageOfTheDay + "\""
                  : "the error \"" + result.error().message() + "\"";
}

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// Each row gets a peer of its own, so no late datagram or ping count carries over to the next. The
// outcomes differ in when the ping ends: a malformed pong ends it at once, while a pong from
// another port or to another ping is passed over and the wait goes on.
TEST(GamePing, HostileAndFaultyAnswersEndInTheirErrorOrAreIgnored) {
    const std::string genuine = serverText("genuine");
    // The fixed seed makes the junk the same on every run, so a failure can be repeated.
    std::mt19937 random(27);
    // An IPv4 packet has at most 65535 bytes, of which 20 go to its header and 8 to the UDP
    // header: 65535 - 28 = 65507.
    std::string junk(65507, '\0'); // the largest datagram IPv4 carries
    for (char& byte : junk) {
        byte = static_cast<char>(random());
    }
    enum class Outcome { answered, malformed, noAnswer };
    struct Case {
        std::string name;
        PongPeer::Script script;
        Outcome outcome;
        /// The message of the day of the pong taken, or a part of the error's message.
        std::string expected;
        // Rows that must end on an answer keep the long default, so they cannot pass by running
        // out of time. Rows expecting no answer have to wait the deadline out, so they set a short
        // one.
        std::chrono::milliseconds deadline = patience;
    };
    const std::vector<Case> cases{
        {"an empty datagram", answering([](std::uint64_t) { return std::string(); }),
         Outcome::malformed, "is no game server's pong: it is empty"},
        {"a truncated pong",
         answering([&](std::uint64_t at) { return pong(at, genuine).substr(0, 20); }),
         Outcome::malformed, "it is cut short: 20 bytes, fewer than the 35 before a pong's text"},
        {"a pong whose text is cut short", answering([&](std::uint64_t at) {
             // Cutting the last 4 bytes leaves the length field as it was, so it promises 4 bytes
             // more than the datagram holds.
             const std::string whole = pong(at, genuine);
             return whole.substr(0, whole.size() - 4);
         }),
         Outcome::malformed,
         "its text is " + std::to_string(genuine.size() - 4) + " bytes, but its length says " +
             std::to_string(genuine.size())},
        {"64 KiB of junk", answering([&](std::uint64_t) { return junk; }), Outcome::malformed,
         "it is longer than the 4096 bytes a pong may have"},
        {"wrong magic bytes", answering([&](std::uint64_t at) {
             std::string bytes = pong(at, genuine);
             // Offset 17 is where the magic starts and 15 its last byte, so a single wrong bit at
             // the very end (0x79 for 0x78) must be noticed.
             bytes[17 + 15] = '\x79';
             return bytes;
         }),
         Outcome::malformed, "its magic bytes are not the protocol's"},
        {"another packet than a pong",
         answering([&](std::uint64_t at) { return "\x1d" + pong(at, genuine).substr(1); }),
         Outcome::malformed, "it is not a pong: its first byte is 0x1d, a pong's is 0x1c"},
        {"a timestamp that does not match",
         answering([](std::uint64_t at) { return pong(at + 1, serverText("stale")); }),
         Outcome::noAnswer, "No answer from the game server at 127.0.0.1:", 300ms},
        {"bytes that are not UTF-8",
         answering([](std::uint64_t at) { return pong(at, serverText("caf\xc3\x28")); }),
         Outcome::malformed, "its text is not UTF-8"},
        {"a surrogate written as UTF-8",
         answering([](std::uint64_t at) { return pong(at, serverText("\xed\xa0\x80")); }),
         Outcome::malformed, "its text is not UTF-8"},
        {"a negative player count",
         answering([](std::uint64_t at) { return pong(at, serverText("m", "-5")); }),
         Outcome::malformed,
         "its players online is not a whole number from 0 to 2147483647 but \"-5\""},
        {"a 20-digit player count", answering([](std::uint64_t at) {
             // This is 2^64 - 1, the largest unsigned 64-bit number: it must be turned down as out
             // of range rather than wrap round to a small or negative count.
             return pong(at, serverText("m", "18446744073709551615"));
         }),
         Outcome::malformed,
         "its players online is not a whole number from 0 to 2147483647 but "
         "\"18446744073709551615\""},
        {"a 20-digit maximum", answering([](std::uint64_t at) {
             // This number does not fit even 64 bits, so reading it overflows instead of merely
             // exceeding the limit.
             return pong(at, "MCPE;m;766;1.21.50;3;99999999999999999999;");
         }),
         Outcome::malformed, "its maximum players is not a whole number"},
        {"a port out of range", answering([](std::uint64_t at) {
             return pong(at, "MCPE;m;766;1.21.50;3;40;1;w;Survival;1;70000;19133;");
         }),
         Outcome::malformed, "its IPv4 port is not a whole number from 0 to 65535 but \"70000\""},
        {"too few fields",
         answering([](std::uint64_t at) { return pong(at, "MCPE;m;766;1.21.50;3;"); }),
         Outcome::malformed,
         "its text has 5 fields, fewer than the 6 of a status (edition, message, protocol, "
         "version, players online, maximum players)"},
        {"a flood of pongs to other pings",
         [](const PongPeer::Ping& ping, PongPeer& peer, const std::stop_token& stop) {
             const std::string stale = pong(ping.timestamp + 1, serverText("stale"));
             // Sends without pause until the peer is destroyed. Every pong carries a wrong
             // timestamp, and the ping must still end at its deadline: passing one over may not
             // start the wait afresh.
             while (!stop.stop_requested()) {
                 peer.answer(stale);
             }
         },
         Outcome::noAnswer, "No answer from the game server at 127.0.0.1:", 500ms},
        {"a pong from another port",
         [](const PongPeer::Ping& ping, PongPeer& peer, const std::stop_token&) {
             // The timestamp and the form are right; only the source port is wrong, and that alone
             // must be enough to ignore it.
             peer.answerFromAnotherPort(pong(ping.timestamp, serverText("impostor")));
         },
         Outcome::noAnswer, "No answer from the game server at 127.0.0.1:", 300ms},
        {"a pong from another port, then the pong",
         [&](const PongPeer::Ping& ping, PongPeer& peer, const std::stop_token&) {
             // The impostor is sent first, so the ping must pass over it and keep listening to
             // reach the genuine pong.
             peer.answerFromAnotherPort(pong(ping.timestamp, serverText("impostor")));
             peer.answer(pong(ping.timestamp, genuine));
         },
         Outcome::answered, "genuine"},
        {"a pong of another ping, then the pong",
         [&](const PongPeer::Ping& ping, PongPeer& peer, const std::stop_token&) {
             // The stale pong comes from the right port, so here the timestamp alone tells the two
             // apart.
             peer.answer(pong(ping.timestamp - 1, serverText("stale")));
             peer.answer(pong(ping.timestamp, genuine));
         },
         Outcome::answered, "genuine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PongPeer peer(c.script);
        const auto result = pingGameServer("127.0.0.1", peer.port(), c.deadline);
        // When the outcome is of the wrong kind, the checks below would read a value or an error
        // that is not there. The mismatch is recorded and the next case still runs.
        if (result.has_value() != (c.outcome == Outcome::answered)) {
            ADD_FAILURE() << describe(result);
            continue;
        }
        switch (c.outcome) {
        case Outcome::answered:
            EXPECT_EQ(result->status.messageOfTheDay, c.expected);
            // The address reported is the one that answered, with the port of the peer's main
            // socket.
            EXPECT_EQ(result->address, "127.0.0.1:" + std::to_string(peer.port()));
            break;
        case Outcome::malformed:
            EXPECT_TRUE(result.error().is<GamePingError::Malformed>()) << describe(result);
            // The opening of the message, with the peer's address, is common to all malformed
            // rows, so it is checked here and the rows hold only the reason.
            EXPECT_TRUE(contains(result.error().message(),
                                 "The answer of 127.0.0.1:" + std::to_string(peer.port()) +
                                     " to the ping is no game server's pong: "))
                << describe(result);
            EXPECT_TRUE(contains(result.error().message(), c.expected)) << describe(result);
            break;
        case Outcome::noAnswer:
            EXPECT_TRUE(result.error().is<GamePingError::NoAnswer>()) << describe(result);
            EXPECT_TRUE(contains(result.error().message(), c.expected)) << describe(result);
            break;
        }
    }
}

TEST(GamePing, ReadsAServersTextAsPlainTextWithTheFieldsItHas) {
    const struct {
        std::string name;
        std::string text;
        // Fields a row does not name keep their defaults, so the comparison also demands that
        // nothing is set for those the text lacks or leaves empty.
        GameServerStatus expected;
    } cases[] = {
        {"every field, formatting codes removed",
         "MCPE;\u00a7l\u00a7bBlock\u00a7r Party \u00a7\u00e9x;766;1.21.50;12;40;1234;"
         "\u00a77Over\u00a7world;Survival;1;19132;19133;",
         {.edition = "MCPE",
          .messageOfTheDay = "Block Party x",
          .protocol = 766,
          .version = "1.21.50",
          .playersOnline = 12,
          .maxPlayers = 40,
          .subMessageOfTheDay = "Overorld",
          .gameMode = "Survival",
          .gameModeNumber = 1,
          .portIPv4 = 19132,
          .portIPv6 = 19133}},
        {"the fields a status needs and no more, without a last separator",
         "MCEE;Classroom;671;1.20.13;0;30",
         {.edition = "MCEE",
          .messageOfTheDay = "Classroom",
          .protocol = 671,
          .version = "1.20.13",
          .playersOnline = 0,
          .maxPlayers = 30}},
        {"empty fields after those, and a code cut off by the separator",
         "MCPE;Lobby \u00a7;766;1.21.50;5;10;;;;;;;",
         {.edition = "MCPE",
          .messageOfTheDay = "Lobby ",
          .protocol = 766,
          .version = "1.21.50",
          .playersOnline = 5,
          .maxPlayers = 10}},
        {"fields beyond those the protocol names",
         "MCPE;Hub;766;1.21.50;2147483647;2147483647;1;w;Creative;0;1;65535;x;y;",
         {.edition = "MCPE",
          .messageOfTheDay = "Hub",
          .protocol = 766,
          .version = "1.21.50",
          .playersOnline = 2147483647,
          .maxPlayers = 2147483647,
          .subMessageOfTheDay = "w",
          .gameMode = "Creative",
          .gameModeNumber = 0,
          .portIPv4 = 1,
          .portIPv6 = 65535}},
        {"control characters stay, for the sanitiser where the text is shown",
         "MCPE;\x1b[31mred\x7f;766;1.21.50;1;2;",
         {.edition = "MCPE",
          .messageOfTheDay = "\x1b[31mred\x7f",
          .protocol = 766,
          .version = "1.21.50",
          .playersOnline = 1,
          .maxPlayers = 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The script refers to the row's text, which outlives the peer: the peer is destroyed at
        // the end of each round.
        PongPeer peer(answering([&](std::uint64_t at) { return pong(at, c.text); }));
        const auto result = pingGameServer("127.0.0.1", peer.port(), patience);
        if (!result) {
            ADD_FAILURE() << describe(result);
            continue;
        }
        EXPECT_EQ(result->status, c.expected);
    }
}

TEST(GamePing, AsksTheDemoServiceOverIPv4AndIPv6) {
    // `pinged` is the host handed to the ping, and `answering` the address it must report: a name
    // comes back as the numeric address that answered. An IPv6 address stands in brackets, which
    // keep its colons apart from the one before the port.
    const struct {
        std::string name;
        std::string serviceHost;
        std::string pinged;
        std::string answering;
    } cases[] = {
        {"IPv4", "127.0.0.1", "127.0.0.1", "127.0.0.1"},
        {"a name the resolver knows", "127.0.0.1", "localhost", "127.0.0.1"},
        {"IPv6", "::1", "::1", "[::1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Optional, so that it can be constructed inside the try block and still live on after it.
        std::optional<demo::DemoService> service;
        try {
            service.emplace(
                demo::DemoService::Options{.host = c.serviceHost, .fixedNow = eveningNow});
        } catch (const std::runtime_error& error) {
            // A machine may have no IPv6 on loopback, which is no fault of the ping. GTEST_SKIP
            // leaves the whole test, so the IPv6 row must stay last or the rows after it would not
            // run. For the IPv4 rows the exception goes on and fails the test.
            if (c.serviceHost == "::1") {
                GTEST_SKIP() << "no IPv6 on loopback here: " << error.what();
            }
            throw;
        }
        const auto result = pingGameServer(c.pinged, service->pingPort(), patience);
        if (!result) {
            ADD_FAILURE() << describe(result);
            continue;
        }
        EXPECT_EQ(result->address, c.answering + ":" + std::to_string(service->pingPort()));
        EXPECT_GT(result->roundTrip.count(), 0);
        // The number online depends on the time, so the expected one is computed for the same
        // instant the service is fixed to. Both port fields must name the port the service really
        // answers on.
        EXPECT_EQ(result->status,
                  (GameServerStatus{.edition = "MCPE",
                                    .messageOfTheDay = "Tovrin Network",
                                    .protocol = 766,
                                    .version = "1.21.50",
                                    .playersOnline = demo::networkStatusAt(eveningNow).online,
                                    .maxPlayers = 500,
                                    .subMessageOfTheDay = "Season 7",
                                    .gameMode = "Survival",
                                    .gameModeNumber = 1,
                                    .portIPv4 = service->pingPort(),
                                    .portIPv6 = service->pingPort()}));
    }
}

TEST(GamePing, TriesOnceMoreAfterTheFirstPingIsDropped) {
    const std::string text = serverText("second time lucky");
    PongPeer peer([&](const PongPeer::Ping& ping, PongPeer& self, const std::stop_token&) {
        // The first ping is left unanswered on purpose, so a pong can come only if the client
        // sends another. The reply carries the second ping's timestamp.
        if (ping.number == 2) {
            self.answer(pong(ping.timestamp, text));
        }
    });
    const auto result = pingGameServer("127.0.0.1", peer.port(), patience);
    ASSERT_TRUE(result) << describe(result);
    EXPECT_EQ(result->status.messageOfTheDay, "second time lucky");
    const auto timestamps = peer.timestamps();
    // Exactly two: the pong to the second ping ends the exchange. The assertion also guards the
    // two lookups below.
    ASSERT_EQ(timestamps.size(), 2u);
    EXPECT_NE(timestamps[0], timestamps[1]) << "each ping carries its own timestamp";

    // A server that answers neither is pinged a second time before the ping gives up.
    PongPeer deaf(silent());
    // The deadline must lie beyond the retry delay, or the second ping would never be sent; the
    // 500 ms leave time for it to go out and stay unanswered.
    const auto unanswered = pingGameServer("127.0.0.1", deaf.port(), gamePingRetryAfter + 500ms);
    ASSERT_FALSE(unanswered) << describe(unanswered);
    EXPECT_TRUE(unanswered.error().is<GamePingError::NoAnswer>()) << describe(unanswered);
    // Waits rather than reading the count, because the peer's thread may record the second ping
    // only after the client has given up.
    EXPECT_TRUE(deaf.awaitPings(2));
}

TEST(GamePing, AStopRequestCancelsAtOnce) {
    PongPeer peer(silent());
    std::stop_source stop;
    // Starts as a different error, so the check for a cancelled ping can pass only if the thread
    // has stored its own result.
    std::expected<GamePong, GamePingError> result = std::unexpected(GamePingError::noAnswer(""));
    std::jthread pinger(
        [&] { result = pingGameServer("127.0.0.1", peer.port(), patience, stop.get_token()); });
    // Once the first ping has arrived, the client is known to be under way, so the stop meets a
    // running ping and not one yet to begin.
    ASSERT_TRUE(peer.awaitPings(1));
    stop.request_stop();
    // The join comes before any reading of `result`, which the other thread writes without a lock.
    pinger.join();
    ASSERT_FALSE(result) << describe(result);
    EXPECT_EQ(result.error(), GamePingError::cancelled());
    EXPECT_EQ(result.error().message(), "The ping was cancelled");

    // A stop requested before the call must give the same error as one that arrives during the
    // wait.
    std::stop_source stopped;
    stopped.request_stop();
    const auto early = pingGameServer("127.0.0.1", peer.port(), patience, stopped.get_token());
    EXPECT_FALSE(early) << describe(early);
    EXPECT_EQ(early.error(), GamePingError::cancelled());
}

TEST(GamePing, SaysWhyNoServerAnswered) {
    PongPeer deaf(silent());
    std::uint16_t closedPort = 0;
    {
        // A port the system just handed out, now closed: its pings are refused.
        const LoopbackSocket closing;
        closedPort = closing.port();
    }
    // Only the silent server has to wait its deadline out, and its message repeats the 300 ms. The
    // other rows must fail on an event of their own, well before the patience ends.
    const struct {
        std::string name;
        std::string host;
        std::uint16_t port;
        std::chrono::milliseconds deadline;
        // Tells the two kinds of error apart: true when the host gives no address to ping. A
        // refused ping counts as no answer, though with a message of its own.
        bool unresolved;
        std::string message;
    } cases[] = {
        {"a server that stays silent", "127.0.0.1", deaf.port(), 300ms, false,
         "No answer from the game server at 127.0.0.1:" + std::to_string(deaf.port()) +
             " within 300 ms: check the host and port, and that the server is running"},
        {"a port nothing listens on", "127.0.0.1", closedPort, patience, false,
         "127.0.0.1:" + std::to_string(closedPort) +
             " refused the ping: no game server listens on that UDP port (check the port, and "
             "that the server is running)"},
        {"a name that is no host's", "play..tovrin", deaf.port(), patience, true,
         "Could not resolve the game server's host \"play..tovrin\" (Name or service not known): "
         "check its name"},
        {"no name at all", "", deaf.port(), patience, true,
         "Could not resolve the game server's host \"\" (Name or service not known): check its "
         "name"},
        {"a name with a NUL inside", std::string("127.0.0.1\0.example", 19), deaf.port(), patience,
         true, "The game server's host holds a NUL character: it is no host name or address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = pingGameServer(c.host, c.port, c.deadline);
        if (result) {
            ADD_FAILURE() << describe(result);
            continue;
        }
        // Both kinds are checked, so an error of a third kind, such as a malformed answer, fails
        // whichever value the row holds.
        EXPECT_EQ(result.error().is<GamePingError::Unresolved>(), c.unresolved) << describe(result);
        EXPECT_EQ(result.error().is<GamePingError::NoAnswer>(), !c.unresolved) << describe(result);
        EXPECT_EQ(result.error().message(), c.message);
    }
}

} // namespace
} // namespace tovrin
