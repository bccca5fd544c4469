// Status lines as bars run them: `bar --follow` ends with its bar, a bar started before the service
// shows the figures as soon as the service answers, not at the reload date 15 minutes later, and
// figures the cache answered with are dimmed.
#include "support/child_program.hpp"
#include "support/raw_peer.hpp"
#include "support/temporary_folder.hpp"
#include "support/text_pattern.hpp"
#include "tovrin/demo/demo_service.hpp"

#include <charconv>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tovrin {
namespace {

bool isStatusLine(const std::string& line) {
    return line.starts_with("Tovrin · ") && line.ends_with(" online\n");
}

TEST(BarFollow, EndsWhenItsReaderGoes) {
    // Bars start their modules with SIGPIPE ignored, so the bar's going is never a signal.
    const struct {
        const char* how;
        std::vector<std::string> launcher; ///< runs the host with the arguments that follow
    } cases[] = {
        {"SIGPIPE as it is", {}},
        {"SIGPIPE ignored", {"/bin/sh", "-c", "trap '' PIPE; exec \"$0\" \"$@\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const testing::TemporaryFolder folder;
        std::vector<std::string> words = c.launcher;
        words.insert(words.end(), {TOVRIN_WIDGETS_PROGRAM, "--demo", "bar", "server", "--follow"});
        const std::string program = words.front();
        words.erase(words.begin());
        testing::ChildProgram bar(program, words, {"XDG_CACHE_HOME=" + folder.path().string()});
        ASSERT_PRED1(isStatusLine, bar.nextLine()); // following, 15 minutes from the next line
        bar.closeOutput();
        ASSERT_TRUE(testing::awaitEnd(bar.pid()));
        const testing::ProgramEnd end = bar.wait();
        EXPECT_EQ(end.signal, 0);
        EXPECT_EQ(end.exitStatus, 0) << end.err;
        EXPECT_EQ(end.err, "");
    }
}

TEST(BarFollow, EndsWhenTheProgramThatStartedItEnds) {
    const testing::TemporaryFolder folder;
    // The shell starts the bar, says its process number and waits for it, holding no pipe of
    // its own: the bar's output stays open when the shell is killed.
    testing::ChildProgram shell("/bin/sh",
                                {"-c", "\"$0\" \"$@\" & echo $!; wait", TOVRIN_WIDGETS_PROGRAM,
                                 "--demo", "bar", "server", "--follow"},
                                {"XDG_CACHE_HOME=" + folder.path().string()});
    // The two lines come in either order.
    pid_t bar = 0;
    bool shown = false;
    for (int line = 0; line < 2; ++line) {
        const std::string text = shell.nextLine();
        if (isStatusLine(text)) {
            shown = true;
        } else {
            ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), bar).ec, std::errc())
                << text;
        }
    }
    ASSERT_TRUE(shown);
    ASSERT_GT(bar, 0);
    shell.signal(SIGKILL);
    EXPECT_TRUE(testing::awaitEnd(bar));
    // Nothing more was written; the output ends with the bar.
    const testing::ProgramEnd end = shell.wait();
    EXPECT_EQ(end.signal, SIGKILL);
    EXPECT_EQ(end.out, "");
    EXPECT_EQ(end.err, "");
}

/// The next status line of i3blocks that shows the block `name` and matches `pattern`; what came
/// last when i3blocks ended first.
std::string nextBlockLine(testing::ChildProgram& i3blocks, const std::string& name,
                          const testing::TextPattern& pattern) {
    while (true) {
        const std::string line = i3blocks.nextLine();
        if (line.empty() || (line.find("\"name\":\"" + name + "\"") != std::string::npos &&
                             pattern.occursIn(line))) {
            return line;
        }
    }
}

TEST(BarFollow, I3blocksShowsTheFiguresOfAServiceThatStartsLateWithoutWaitingForTheReload) {
    const testing::TemporaryFolder folder;
    const testing::ReservedPort reserved;
    const std::string baseURL = "http://127.0.0.1:" + std::to_string(reserved.port()) + "/api/v1/";
    const auto pidFile = folder.path() / "bar.pid";
    // A block that stays running and writes one JSON object per update.
    std::ofstream(folder.path() / "i3blocks.conf")
        << "[tovrin]\ncommand=echo $$ > '" << pidFile.string() << "'; exec '"
        << TOVRIN_WIDGETS_PROGRAM << "' --service " << baseURL
        << " bar server --format i3blocks --follow --retry-after 0.05\n"
        << "interval=persist\nformat=json\n";
    testing::ChildProgram i3blocks("/usr/bin/i3blocks",
                                   {"-c", (folder.path() / "i3blocks.conf").string()},
                                   {"XDG_CACHE_HOME=" + (folder.path() / "cache").string(),
                                    "XDG_DATA_HOME=" + (folder.path() / "data").string(),
                                    "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent"});

    // Nothing listens yet.
    const std::string offline = nextBlockLine(
        i3blocks, "tovrin", testing::TextPattern("\"full_text\":\"Tovrin · offline\""));
    ASSERT_NE(offline, "") << i3blocks.wait().err;
    EXPECT_NE(offline.find("\"color\":\"#8A968A\""), std::string::npos) << offline;

    // The service comes up: a retry shows its figures, long before the reload date.
    demo::DemoService::Options options;
    options.port = reserved.port();
    const demo::DemoService service(options);
    const std::string online = nextBlockLine(
        i3blocks, "tovrin", testing::TextPattern("\"full_text\":\"Tovrin · [0-9]+ online\""));
    ASSERT_NE(online, "") << i3blocks.wait().err;
    EXPECT_NE(online.find("\"color\":\"#5FD98B\""), std::string::npos) << online;

    // The bar goes, and the module with it.
    pid_t bar = 0;
    std::ifstream(pidFile) >> bar;
    ASSERT_GT(bar, 0);
    i3blocks.signal(SIGKILL);
    i3blocks.wait();
    EXPECT_TRUE(testing::awaitEnd(bar));
}

TEST(BarFollow, I3blocksDimsTheFiguresTheCacheAnsweredWith) {
    const testing::TemporaryFolder folder;
    const testing::ReservedPort reserved;
    const std::string baseURL = "http://127.0.0.1:" + std::to_string(reserved.port()) + "/api/v1/";
    const std::vector<std::string> environment = {
        "XDG_CACHE_HOME=" + (folder.path() / "cache").string(),
        "XDG_DATA_HOME=" + (folder.path() / "data").string(),
        "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent"};
    std::string figures;
    {
        demo::DemoService::Options options;
        options.port = reserved.port();
        const demo::DemoService service(options);
        const testing::ProgramEnd live = testing::run(
            TOVRIN_WIDGETS_PROGRAM, {"--service", baseURL, "bar", "server", "--format", "i3blocks"},
            environment);
        ASSERT_EQ(live.exitStatus, 0) << live.err;
        ASSERT_TRUE(live.out.ends_with("\n#5FD98B\n")) << live.out; // online, from the service
        figures = live.out.substr(0, live.out.find('\n'));
    }
    // The service has gone: the block shows the cached figures, dimmed.
    std::ofstream(folder.path() / "i3blocks.conf")
        << "[tovrin]\ncommand=exec '" << TOVRIN_WIDGETS_PROGRAM << "' --service " << baseURL
        << " bar server --format i3blocks\ninterval=once\n";
    testing::ChildProgram i3blocks("/usr/bin/i3blocks",
                                   {"-c", (folder.path() / "i3blocks.conf").string()}, environment);
    const std::string cached = nextBlockLine(
        i3blocks, "tovrin", testing::TextPattern("\"full_text\":\"Tovrin · [0-9]+ online\""));
    i3blocks.signal(SIGKILL);
    const testing::ProgramEnd end = i3blocks.wait();
    ASSERT_NE(cached, "") << end.err;
    EXPECT_NE(cached.find("\"full_text\":\"" + figures + "\""), std::string::npos) << cached;
    EXPECT_NE(cached.find("\"color\":\"#34724A\""), std::string::npos) << cached;
}

} // namespace
} // namespace tovrin
