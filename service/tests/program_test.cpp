#include "raw_http.hpp"
#include "raw_ping.hpp"
#include "support/child_program.hpp"
#include "support/text_pattern.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <string>
#include <vector>

namespace tovrin::demo {
namespace {

/// The demo service's program as a child process.
tovrin::testing::ChildProgram program(const std::vector<std::string>& arguments) {
    return tovrin::testing::ChildProgram(TOVRIN_DEMO_SERVICE_PROGRAM, arguments);
}

/// The ports the program's line names: HTTP's, then the pings'; zeros when the line is not its.
struct AnnouncedPorts {
    std::uint16_t http = 0;
    std::uint16_t ping = 0;
};

AnnouncedPorts portsFromAnnouncement(const std::string& line) {
    static const tovrin::testing::TextPattern announcement(
        R"(Tovrin demo service listening on UDP 127\.0\.0\.1:([0-9]+) for game pings and on )"
        R"(http://127\.0\.0\.1:([0-9]+)/api/v1/\n)");
    const auto match = announcement.groupsOfWhole(line);
    if (!match) {
        return {};
    }
    return {static_cast<std::uint16_t>(std::stoi((*match)[2])),
            static_cast<std::uint16_t>(std::stoi((*match)[1]))};
}

std::uint16_t portFromAnnouncement(const std::string& line) {
    return portsFromAnnouncement(line).http;
}

TEST(Program, ServesUntilAskedToStop) {
    for (const int stopSignal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(stopSignal));
        auto service = program({"--port", "0"});
        const std::string line = service.nextLine();
        const std::uint16_t port = portFromAnnouncement(line);
        ASSERT_NE(port, 0) << "announcement: '" << line << "'";

        httplib::Client client("127.0.0.1", port);
        const auto result = client.Get("/api/v1/network/status");
        ASSERT_TRUE(result) << httplib::to_string(result.error());
        EXPECT_EQ(result->status, 200);

        service.signal(stopSignal);
        const tovrin::testing::ProgramEnd end = service.wait();
        EXPECT_EQ(end.exitStatus, 0) << end.err;
        EXPECT_FALSE(testing::acceptsConnections(port));
    }
}

TEST(Program, ListensWhereItIsTold) {
    // A port the system just handed out is very likely still free.
    std::uint16_t port = 0;
    {
        auto probe = program({});
        port = portFromAnnouncement(probe.nextLine());
        ASSERT_NE(port, 0);
    }
    auto first = program({"--host", "127.0.0.1", "--port", std::to_string(port)});
    EXPECT_EQ(portFromAnnouncement(first.nextLine()), port);

    const tovrin::testing::ProgramEnd second =
        tovrin::testing::run(TOVRIN_DEMO_SERVICE_PROGRAM, {"--port", std::to_string(port)});
    ASSERT_EQ(second.exitStatus, 1) << "a second program listened on the same port";
    EXPECT_NE(second.err.find("127.0.0.1:" + std::to_string(port)), std::string::npos);
}

TEST(Program, ServesTheDataOfTheMomentItIsGiven) {
    // 2026-12-31T20:15:30Z
    auto service = program({"--now", "1798748130"});
    const std::uint16_t port = portFromAnnouncement(service.nextLine());
    ASSERT_NE(port, 0);
    httplib::Client client("127.0.0.1", port);
    const auto result = client.Get("/api/v1/network/status");
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_NE(result->body.find(R"("updatedAt":"2026-12-31T20:15:00.000Z")"), std::string::npos)
        << result->body;
}

TEST(Program, AnswersPingsWhereItsLineSays) {
    const struct {
        std::vector<std::string> arguments;
        bool sameNumber;
    } cases[] = {
        // 2026-12-31T20:15:30Z, when the network status says 423 online.
        {{"--now", "1798748130"}, true},
        {{"--now", "1798748130", "--ping-port", "0"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        auto service = program(c.arguments);
        const std::string line = service.nextLine();
        const AnnouncedPorts ports = portsFromAnnouncement(line);
        ASSERT_NE(ports.ping, 0) << "announcement: '" << line << "'";
        if (c.sameNumber) {
            EXPECT_EQ(ports.ping, ports.http);
        }
        const auto answer = testing::RawDatagrams(ports.ping)
                                .exchange(testing::pingDatagram(5), std::chrono::minutes{1});
        ASSERT_TRUE(answer);
        const auto pong = testing::parsePong(*answer);
        ASSERT_TRUE(pong);
        EXPECT_EQ(pong->timestamp, 5u);
        EXPECT_NE(pong->text.find(";1.21.50;423;500;"), std::string::npos) << pong->text;
    }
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
        {{"--ping-port"}, "--ping-port needs a value"},
        {{"--ping-port", "65536"}, "--ping-port must be a number from 0 to 65535, not '65536'"},
        {{"--host", ""}, "--host needs a non-empty address"},
        {{"8080"}, "unknown argument '8080'"},
        {{"--now", "yesterday"},
         "--now must be a whole number of seconds since 1970, not 'yesterday'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const tovrin::testing::ProgramEnd end =
            tovrin::testing::run(TOVRIN_DEMO_SERVICE_PROGRAM, c.arguments);
        EXPECT_EQ(end.exitStatus, 2);
        EXPECT_NE(end.err.find(c.message), std::string::npos) << end.err;
        EXPECT_NE(end.err.find("Usage: tovrin-demo-service"), std::string::npos) << end.err;
        EXPECT_EQ(end.out, "");
    }
}

TEST(Program, PrintsHelp) {
    const tovrin::testing::ProgramEnd end =
        tovrin::testing::run(TOVRIN_DEMO_SERVICE_PROGRAM, {"--help"});
    EXPECT_EQ(end.exitStatus, 0) << end.err;
    EXPECT_NE(end.out.find("Usage: tovrin-demo-service"), std::string::npos) << end.out;
}

} // namespace
} // namespace tovrin::demo
