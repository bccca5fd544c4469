#include "raw_http.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <regex>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tovrin::demo {
namespace {

using namespace std::chrono_literals;

// How long the test waits for the program to print or end: a guard against a hang only, so that no
// load can make it run out.
constexpr int patienceMilliseconds = 60'000;

/// The program running as a child process, its output on pipes.
class Program {
public:
    explicit Program(std::vector<std::string> arguments) {
        int out[2];
        int err[2];
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe2() failed");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
        arguments.insert(arguments.begin(), TOVRIN_DEMO_SERVICE_PROGRAM);
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(err[1]);
        stdout_ = out[0];
        stderr_ = err[0];
        if (failed != 0) {
            throw std::runtime_error(std::string("cannot start ") + argv[0]);
        }
    }

    ~Program() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(stdout_);
        ::close(stderr_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// The first line the program prints, without its newline; "" if it prints none in time.
    std::string firstLine() {
        std::string line;
        char c;
        while (line.find('\n') == std::string::npos) {
            pollfd watched{stdout_, POLLIN, 0};
            if (::poll(&watched, 1, patienceMilliseconds) <= 0 || ::read(stdout_, &c, 1) != 1) {
                return line;
            }
            line += c;
        }
        line.pop_back();
        return line;
    }

    void signal(int number) { ::kill(pid_, number); }

    static constexpr int stillRunning = -2;

    /// The program's exit status once it ends: -1 when a signal ended it, stillRunning when it
    /// has not ended within the patience.
    int exitStatus() {
        // A descriptor that becomes readable when the process ends (glibc 2.36 declares no wrapper
        // usable from C++).
        const int process = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
        if (process < 0) {
            throw std::runtime_error("pidfd_open() failed");
        }
        pollfd ended{process, POLLIN, 0};
        const bool hasEnded = ::poll(&ended, 1, patienceMilliseconds) > 0;
        ::close(process);
        if (!hasEnded) {
            return stillRunning;
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string standardOutput() { return allOf(stdout_); }
    std::string standardError() { return allOf(stderr_); }

private:
    /// What the program writes until it closes `descriptor`, or until it is silent for the
    /// patience, so that a program that never ends cannot hang the test.
    static std::string allOf(int descriptor) {
        std::string text;
        char chunk[1024];
        for (;;) {
            pollfd watched{descriptor, POLLIN, 0};
            if (::poll(&watched, 1, patienceMilliseconds) <= 0) {
                return text;
            }
            const auto count = ::read(descriptor, chunk, sizeof chunk);
            if (count <= 0) {
                return text;
            }
            text.append(chunk, static_cast<std::size_t>(count));
        }
    }

    pid_t pid_ = -1;
    int stdout_ = -1;
    int stderr_ = -1;
};

std::uint16_t portFromAnnouncement(const std::string& line) {
    static const std::regex announcement(
        R"(Tovrin demo service listening on http://127\.0\.0\.1:([0-9]+)/api/v1/)");
    std::smatch match;
    if (!std::regex_match(line, match, announcement)) {
        return 0;
    }
    return static_cast<std::uint16_t>(std::stoi(match[1]));
}

TEST(Program, ServesUntilAskedToStop) {
    for (const int stopSignal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(stopSignal));
        Program program({"--port", "0"});
        const std::string line = program.firstLine();
        const std::uint16_t port = portFromAnnouncement(line);
        ASSERT_NE(port, 0) << "announcement: '" << line << "'";

        httplib::Client client("127.0.0.1", port);
        const auto result = client.Get("/api/v1/network/status");
        ASSERT_TRUE(result) << httplib::to_string(result.error());
        EXPECT_EQ(result->status, 200);

        program.signal(stopSignal);
        EXPECT_EQ(program.exitStatus(), 0) << program.standardError();
        EXPECT_FALSE(testing::acceptsConnections(port));
    }
}

TEST(Program, ListensWhereItIsTold) {
    // A port the system just handed out is very likely still free.
    std::uint16_t port = 0;
    {
        Program probe({});
        port = portFromAnnouncement(probe.firstLine());
        ASSERT_NE(port, 0);
    }
    Program program({"--host", "127.0.0.1", "--port", std::to_string(port)});
    EXPECT_EQ(portFromAnnouncement(program.firstLine()), port);

    Program second({"--port", std::to_string(port)});
    ASSERT_EQ(second.exitStatus(), 1) << "a second program listened on the same port";
    EXPECT_NE(second.standardError().find("127.0.0.1:" + std::to_string(port)), std::string::npos);
}

TEST(Program, ServesTheDataOfTheMomentItIsGiven) {
    // 2026-12-31T20:15:30Z
    Program program({"--now", "1798748130"});
    const std::uint16_t port = portFromAnnouncement(program.firstLine());
    ASSERT_NE(port, 0);
    httplib::Client client("127.0.0.1", port);
    const auto result = client.Get("/api/v1/network/status");
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_NE(result->body.find(R"("updatedAt":"2026-12-31T20:15:00.000Z")"), std::string::npos)
        << result->body;
}

TEST(Program, ExplainsBadUsage) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--verbose"}, "unknown argument '--verbose'"},
        {{"--port"}, "--port needs a value"},
        {{"--port", "65536"}, "--port must be a number from 0 to 65535, not '65536'"},
        {{"--port", "80x"}, "not '80x'"},
        {{"--port", "-1"}, "not '-1'"},
        {{"--host", ""}, "--host needs a non-empty address"},
        {{"8080"}, "unknown argument '8080'"},
        {{"--now", "yesterday"},
         "--now must be a whole number of seconds since 1970, not 'yesterday'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Program program(c.arguments);
        EXPECT_EQ(program.exitStatus(), 2);
        const std::string errors = program.standardError();
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_NE(errors.find("Usage: tovrin-demo-service"), std::string::npos) << errors;
        EXPECT_EQ(program.standardOutput(), "");
    }
}

TEST(Program, PrintsHelp) {
    Program program({"--help"});
    EXPECT_EQ(program.exitStatus(), 0);
    EXPECT_NE(program.standardOutput().find("Usage: tovrin-demo-service"), std::string::npos);
}

} // namespace
} // namespace tovrin::demo
