// SIGINT, SIGTERM and SIGHUP against the host's commands while a request hangs: the request is
// cancelled, the command ends at once with nothing half printed or drawn, and the response cache
// stays as it was; and against a token typed at the terminal, which gets its echo back.
#include "support/child_program.hpp"
#include "support/pseudo_terminal.hpp"
#include "support/raw_peer.hpp"
#include "support/temporary_folder.hpp"
#include "tovrin/api/players.hpp"
#include "tovrin/api/server.hpp"
#include "tovrin/response_cache.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

namespace tovrin {
namespace {

// Reads the bytes as they stand. A file that cannot be opened gives an empty string, since a
// failed stream has nothing to iterate over, so a cached answer that has gone missing shows up as
// unequal text and not as an exception.
std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Lists the regular files at any depth below `folder`. Folders are left out, so a program that
// merely creates its cache or data folder has changed nothing in this list.
std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no set order; sorting lets lists taken before and after a run be
    // compared with ==.
    std::ranges::sort(files);
    return files;
}

/// A loopback peer that accepts connections, reads what arrives and never answers.
class SilentPeer {
public:
    SilentPeer() : listener_(testing::listenOnLoopback(port_)) {}
    // Closes the accepted connection only if there was one; until then connection_ is -1. The
    // listener is held for the object's whole life, so the port in baseURL() stays taken while a
    // program may still connect.
    ~SilentPeer() {
        if (connection_ >= 0) {
            ::close(connection_);
        }
        ::close(listener_);
    }
    // A copy would hold the same descriptors, and both objects would close them.
    SilentPeer(const SilentPeer&) = delete;
    SilentPeer& operator=(const SilentPeer&) = delete;

    // The path matches what awaitRequest() expects at the start of the request line, so a change
    // of one needs the other changed too.
    std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api/v1/"; }

    /// Waits until `program` has connected and sent a request's head (true), or has ended first.
    bool awaitRequest(const testing::ChildProgram& program) {
        // Readable once the program has ended.
        const int ended = static_cast<int>(::syscall(SYS_pidfd_open, program.pid(), 0));
        // Gathers the bytes over several reads, because a request's head may arrive in pieces; the
        // blank line that ends it is searched for in the whole text, so it is found even when
        // split between two reads.
        std::string received;
        while (received.find("\r\n\r\n") == std::string::npos) {
            // Watches the listener until a client is accepted and that connection from then on.
            // The second entry is the program's process descriptor, so one poll() covers both ways
            // the wait can finish.
            pollfd watched[] = {{connection_ >= 0 ? connection_ : listener_, POLLIN, 0},
                                {ended, POLLIN, 0}};
            // There is no timeout: without the process descriptor, a program that ended before
            // connecting would leave the test waiting forever. The program's end is looked at
            // first, even if bytes are waiting as well.
            if (::poll(watched, 2, -1) < 0 || watched[1].revents != 0) {
                break;
            }
            if (connection_ < 0) {
                connection_ = ::accept(listener_, nullptr, nullptr);
                // Accepting says nothing about data, so the loop polls again, now on the
                // connection; recv() is then called only once there is something to read or the
                // client has closed.
                continue;
            }
            char buffer[4096];
            const auto count = ::recv(connection_, buffer, sizeof buffer, 0);
            // Zero means that the client closed its side, a negative count that the read failed;
            // neither can complete the head.
            if (count <= 0) {
                break;
            }
            received.append(buffer, static_cast<std::size_t>(count));
        }
        ::close(ended);
        // The loop can also be left early with part of a head, so the blank line is checked again
        // here, together with the request line's method and path.
        return received.starts_with("GET /api/v1/") &&
               received.find("\r\n\r\n") != std::string::npos;
    }

private:
    // Must stay declared before listener_: members are initialised in this order, so the 0 is in
    // place before listenOnLoopback() is handed the variable. The other way round, the 0 would
    // overwrite the port set there.
    std::uint16_t port_ = 0;
    int listener_ = -1;
    // One connection at most is accepted; -1 stands for none so far.
    int connection_ = -1;
};

// Signals are sent only after the request has reached the peer, so each command is stopped in the
// middle of its wait. One-shot commands report 128 plus the signal, for example 128 + 15 = 143 for
// SIGTERM, while the watching ones (`--follow`, `watch`) end with 0.
TEST(StopSignals, EndTheHostsCommandsAtOnceWhileTheirRequestHangs) {
    const struct {
        // "PICTURE" stands for a path in the case's own temporary folder, which does not exist yet
        // when this table is built.
        std::vector<std::string> arguments;
        int signal;
        int exitStatus; ///< 128 + the signal for a command that had nothing to show yet
    } cases[] = {
        {{"timeline", "server"}, SIGTERM, 128 + SIGTERM},
        {{"timeline", "player", "--name", "Steve"}, SIGINT, 128 + SIGINT},
        {{"render", "server", "--family", "systemSmall"}, SIGTERM, 128 + SIGTERM},
        {{"render", "player", "--name", "Steve", "--family", "systemSmall", "-o", "PICTURE"},
         SIGINT,
         128 + SIGINT},
        {{"bar", "server", "--format", "waybar"}, SIGTERM, 128 + SIGTERM},
        // Watching ends by a signal as a matter of course.
        {{"bar", "player", "--name", "Steve", "--follow"}, SIGINT, 0},
        {{"watch", "server", "--family", "accessoryInline"}, SIGTERM, 0},
        {{"watch", "server", "--family", "systemMedium", "-o", "PICTURE"}, SIGINT, 0},
        // The hang-up of the terminal or session the command runs in stops it as SIGTERM does.
        {{"timeline", "server"}, SIGHUP, 128 + SIGHUP},
        {{"render", "player", "--name", "Steve", "--family", "systemSmall", "-o", "PICTURE"},
         SIGHUP,
         128 + SIGHUP},
        {{"bar", "server", "--format", "waybar"}, SIGHUP, 128 + SIGHUP},
        {{"bar", "server", "--follow"}, SIGHUP, 0},
        {{"watch", "player", "--name", "Steve", "--family", "systemSmall"}, SIGHUP, 0},
    };
    for (const auto& c : cases) {
        std::string command;
        for (const std::string& word : c.arguments) {
            command += word + ' ';
        }
        SCOPED_TRACE(command + strsignal(c.signal));

        // Accepts the connection, reads the request and never answers.
        SilentPeer silent;
        const testing::TemporaryFolder folder;
        const std::filesystem::path picture = folder.path() / "widget.png";
        std::vector<std::string> arguments = c.arguments;
        std::ranges::replace(arguments, std::string("PICTURE"), picture.string());
        arguments.insert(arguments.end(), {"--service", silent.baseURL()});

        // Earlier answers of both widgets, which the cancelled requests must leave alone.
        const ResponseCache cache(folder.path() / "cache" / "sorvid");
        // The cache files are named from the same request descriptions the API offers, built
        // against this peer's address. The port is part of the URL, so the files have to be
        // written anew for each peer.
        for (const auto& request : {API::networkStatus().request(silent.baseURL()),
                                    API::player("Steve").request(silent.baseURL())}) {
            std::ofstream(cache.file(request->url)) << "{\"cached\":true}";
        }
        // Taken from the cache folder alone but compared later with a listing of the whole
        // temporary folder, which contains it. A new file anywhere below, in the data folder or
        // beside the picture, therefore fails the comparison.
        const auto cached = filesIn(cache.directory());

        testing::ChildProgram host(TOVRIN_WIDGETS_PROGRAM, arguments,
                                   {"XDG_CACHE_HOME=" + (folder.path() / "cache").string(),
                                    "XDG_DATA_HOME=" + (folder.path() / "data").string(),
                                    "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent"});
        // The text after << is evaluated only when the assertion fails, so host.wait() does not
        // run ahead of the signal in the normal case.
        ASSERT_TRUE(silent.awaitRequest(host)) << host.wait().err; // connected and asked
        host.signal(c.signal);
        const testing::ProgramEnd end = host.wait();

        // The command must catch the signal and exit by itself: a process killed by it would
        // report the signal here and no exit status of its own.
        EXPECT_EQ(end.signal, 0);
        EXPECT_EQ(end.exitStatus, c.exitStatus) << end.err;
        EXPECT_EQ(end.out, "");
        // Nothing, not even the note that it was waiting: standard error is no terminal here.
        EXPECT_EQ(end.err, "");
        EXPECT_FALSE(std::filesystem::exists(picture));
        EXPECT_EQ(filesIn(folder.path()), cached); // no picture, no file half written
        for (const auto& file : cached) {
            EXPECT_EQ(contentOf(file), "{\"cached\":true}") << file;
        }
    }
}

// Unlike the host's commands above, `token set` is expected to die of the signal itself, so
// `end.signal` is compared and not an exit status. Before that it has to restore the terminal,
// which outlives it.
TEST(StopSignals, GiveTheTerminalItsEchoBackWhenTheyEndATokenTypedThere) {
    for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(stop));
        const testing::TemporaryFolder folder;
        testing::PseudoTerminal terminal;
        testing::ChildProgram tokenSet(
            TOVRIN_PROGRAM, {"token", "set", "--service", "http://127.0.0.1:9/api/v1/"},
            {"XDG_CONFIG_HOME=" + (folder.path() / "config").string(),
             "XDG_DATA_HOME=" + (folder.path() / "data").string(),
             "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent"},
            {.input = terminal.terminal(), .error = terminal.terminal()});
        // Asked for once the echo is off.
        const std::string& asked = terminal.readUntil(
            [](const std::string& written) { return written.ends_with("Session token: "); });
        ASSERT_TRUE(asked.ends_with("Session token: ")) << asked;
        // Shows that the echo really was off before the signal; otherwise finding it on afterwards
        // would prove nothing.
        termios quiet{};
        ASSERT_EQ(::tcgetattr(terminal.terminal(), &quiet), 0);
        EXPECT_EQ(quiet.c_lflag & ECHO, 0u);

        tokenSet.signal(stop);
        const testing::ProgramEnd end = tokenSet.wait();
        EXPECT_EQ(end.signal, stop);
        termios after{};
        // Asked through the test's own descriptor after the program has been waited for, so this
        // is the state it left behind.
        ASSERT_EQ(::tcgetattr(terminal.terminal(), &after), 0);
        EXPECT_NE(after.c_lflag & ECHO, 0u);
        // With no session bus to reach, a token would go to the file store; an interrupted entry
        // must not have created it.
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "data" / "tovrin" / "keychain"));
    }
}

// Standard error is the pseudo terminal here, in contrast to the test of the hanging commands,
// where it is none and has to stay empty. The peer keeps the request open, so the programs have
// something to wait for.
TEST(WaitingNotice, BothProgramsSayAtATerminalWhatTheyWaitFor) {
    const struct {
        std::string path;
        std::string program;
        std::vector<std::string> arguments;
    } cases[] = {
        {TOVRIN_PROGRAM, "tovrin", {"status"}},
        {TOVRIN_WIDGETS_PROGRAM, "tovrin-widgets", {"timeline", "server"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        SilentPeer silent;
        const testing::TemporaryFolder folder;
        std::vector<std::string> arguments = c.arguments;
        // The deadline only ends a program that would wait in silence, so that the test fails.
        arguments.insert(arguments.end(), {"--service", silent.baseURL(), "--timeout", "20"});
        testing::PseudoTerminal errors;
        testing::ChildProgram program(c.path, arguments,
                                      {"XDG_CACHE_HOME=" + (folder.path() / "cache").string(),
                                       "XDG_CONFIG_HOME=" + (folder.path() / "config").string(),
                                       "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent"},
                                      {.error = errors.terminal()});
        errors.handOver();
        ASSERT_TRUE(silent.awaitRequest(program));
        const std::string notice = c.program + ": waiting for " + silent.baseURL() + " …";
        // Searched for anywhere in the text, since a terminal may receive other characters around
        // the notice.
        const std::string& said = errors.readUntil(
            [&](const std::string& written) { return written.find(notice) != std::string::npos; });
        EXPECT_NE(said.find(notice), std::string::npos) << said;
        program.signal(SIGTERM);
        const testing::ProgramEnd end = program.wait();
        EXPECT_EQ(end.out, "");
    }
}

// SIGUSR1 ends a process that has not arranged to handle it, so each signal is sent only after a
// status line has shown that the loop is running. One line at the start and one for each of the
// two signals make three.
TEST(StopSignals, LeaveSIGUSR1ToTheWatchLoopWhichAsksAgainAtOnce) {
    const testing::TemporaryFolder folder;
    testing::ChildProgram bar(TOVRIN_WIDGETS_PROGRAM, {"--demo", "bar", "server", "--follow"},
                              {"XDG_CACHE_HOME=" + folder.path().string()});
    const auto isStatusLine = [](const std::string& line) {
        return line.starts_with("Tovrin · ") && line.ends_with(" online\n");
    };
    EXPECT_PRED1(isStatusLine, bar.nextLine());
    for (int reload = 0; reload < 2; ++reload) {
        bar.signal(SIGUSR1);
        EXPECT_PRED1(isStatusLine, bar.nextLine());
    }
    bar.signal(SIGTERM);
    const testing::ProgramEnd end = bar.wait();
    EXPECT_EQ(end.exitStatus, 0) << end.err;
    // The three lines were taken by nextLine(); anything left here would be an answer nobody asked
    // for.
    EXPECT_EQ(end.out, "");
    EXPECT_EQ(end.err, "");
}

// Both programs get a deadline of 0.2 seconds, the 200 ms of the error text. `tovrin status` has
// nothing to show without an answer and fails with 1, while the widget's timeline is still printed
// and exits with 0 and a silent standard error.
TEST(Timeout, EndsARequestThatIsNeverAnsweredInBothPrograms) {
    const struct {
        const char* program;
        std::vector<std::string> arguments;
        int exitStatus;
        std::string out; ///< what the output starts with
        std::string err;
    } cases[] = {
        {TOVRIN_PROGRAM,
         {"status", "--timeout", "0.2"},
         1,
         "",
         "tovrin: The request timed out (it was not done within its deadline of 200 ms)\n"},
        // The widget shows what it shows without an answer.
        {TOVRIN_WIDGETS_PROGRAM,
         {"--timeout=0.2", "timeline", "server"},
         0,
         "Timeline of the \"server\" widget",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        SilentPeer silent;
        const testing::TemporaryFolder folder;
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--service", silent.baseURL()});
        testing::ChildProgram child(c.program, arguments,
                                    {"XDG_CACHE_HOME=" + folder.path().string(),
                                     "XDG_DATA_HOME=" + folder.path().string(),
                                     "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent"});
        // Establishes that the request was under way, so that the end that follows comes from the
        // deadline and not from a failure to connect.
        ASSERT_TRUE(silent.awaitRequest(child)) << child.wait().err;
        // Nothing answers and nothing stops it: only the deadline ends the request.
        const testing::ProgramEnd end = child.wait();
        EXPECT_EQ(end.signal, 0);
        EXPECT_EQ(end.exitStatus, c.exitStatus) << end.err;
        EXPECT_TRUE(end.out.starts_with(c.out)) << end.out;
        EXPECT_EQ(end.err, c.err);
    }
}

} // namespace
} // namespace tovrin
