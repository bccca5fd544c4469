// The host's drawings on standard output as a user's terminal (or a pipe) receives them: as wide
// as the terminal, coloured only where it takes colour, shapes kept without colour, and `watch`
// redrawing in place on a terminal and giving it back however it ends.
#include "support/child_program.hpp"
#include "support/pseudo_terminal.hpp"
#include "support/temporary_folder.hpp"
#include "support/text_pattern.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <pty.h>
#include <string_view>
#include <unistd.h>

namespace tovrin {
namespace {

using testing::ProgramEnd;

/// The longest line of `output` in characters (code points), colour escapes left out.
std::size_t widestLine(const std::string& output) {
    const std::string plain = testing::TextPattern("\x1b\\[[0-9;]*m").replacedIn(output, "");
    std::size_t widest = 0;
    std::size_t width = 0;
    for (const char byte : plain) {
        if (byte == '\n') {
            widest = std::max(widest, width);
            width = 0;
        } else if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            ++width; // not a continuation byte: a character starts
        }
    }
    return std::max(widest, width);
}

std::size_t count(std::string_view text, std::string_view part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size())) {
        ++found;
    }
    return found;
}

/// The environment of a drawing test: a scratch cache and the variables the case sets (or, for
/// "NAME" alone, removes).
std::vector<std::string> environment(const testing::TemporaryFolder& folder,
                                     std::vector<std::string> variables) {
    variables.insert(variables.end(),
                     {"XDG_CACHE_HOME=" + (folder.path() / "cache").string(),
                      "XDG_DATA_HOME=" + (folder.path() / "data").string(),
                      "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent", "LC_ALL=C.UTF-8"});
    return variables;
}

TEST(TerminalDrawing, TakesTheColumnsAskedAndColoursOnlyWhereAsked) {
    const struct {
        std::string_view name;
        std::vector<std::string> arguments;
        std::vector<std::string> environment;
        std::size_t widest; ///< the drawing's widest line: at most the columns asked
        bool coloured;
        std::string_view shapes; ///< characters of which some show the shapes without colour
    } cases[] = {
        {"medium at 80 columns",
         {"--family", "systemMedium"},
         {"COLUMNS=80", "TERM=xterm"},
         80,
         false,
         "▀▄░▒█"},
        {"medium at 120 columns, coloured",
         {"--family", "systemMedium", "--color", "always"},
         {"COLUMNS=120", "TERM=xterm"},
         85,
         true,
         ""},
        {"medium at 80 columns, coloured",
         {"--family", "systemMedium", "--color", "always"},
         {"COLUMNS=80"},
         80,
         true,
         ""},
        {"small at 120 columns",
         {"--family", "systemSmall", "--color", "never"},
         {"COLUMNS=120", "TERM=xterm"},
         40,
         false,
         "▀▄░▒█"},
        // NO_COLOR says nothing against an explicit choice.
        {"medium at 60 columns, coloured against NO_COLOR",
         {"--family", "systemMedium", "--color", "always"},
         {"COLUMNS=60", "NO_COLOR=1"},
         60,
         true,
         ""},
        {"medium on a dumb terminal",
         {"--family", "systemMedium"},
         {"COLUMNS=80", "TERM=dumb"},
         80,
         false,
         ".+#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testing::TemporaryFolder folder;
        std::vector<std::string> arguments{"--demo", "render", "server"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProgramEnd end =
            testing::run(TOVRIN_WIDGETS_PROGRAM, arguments, environment(folder, c.environment));
        ASSERT_EQ(end.exitStatus, 0) << end.err;
        EXPECT_EQ(end.err, "");
        EXPECT_NE(end.out.find("online now"), std::string::npos) << end.out; // texts stay texts
        const std::size_t widest = widestLine(end.out);
        // Coloured, every line fills the drawing's width; plain, a line ends at its last mark.
        if (c.coloured) {
            EXPECT_EQ(widest, c.widest) << end.out;
        } else {
            EXPECT_LE(widest, c.widest) << end.out;
        }
        EXPECT_EQ(end.out.find('\x1b') != std::string::npos, c.coloured) << end.out;
        if (!c.shapes.empty()) {
            EXPECT_NE(end.out.find_first_of(c.shapes), std::string::npos) << end.out;
        }
        if (c.shapes == ".+#") {
            EXPECT_TRUE(std::ranges::all_of(end.out, [](char b) { return b > 0; })) << end.out;
        }
    }
}

TEST(TerminalDrawing, RefusesAColourChoiceItDoesNotKnow) {
    const testing::TemporaryFolder folder;
    for (const std::string_view command : {"render", "watch"}) {
        const ProgramEnd end = testing::run(
            TOVRIN_WIDGETS_PROGRAM,
            {"--demo", std::string(command), "server", "--family", "systemSmall", "--color", "yes"},
            environment(folder, {}));
        EXPECT_EQ(end.exitStatus, 2) << command;
        EXPECT_EQ(end.out, "");
        EXPECT_TRUE(end.err.starts_with(
            "tovrin-widgets: --color takes auto, always or never, not \"yes\"\n\nUsage: "
            "tovrin-widgets " +
            std::string(command) + " KIND "))
            << end.err;
    }
}

/// A small widget's drawing: 158 points in cells 4 points wide and 8 high.
constexpr int smallRows = 20;

TEST(TerminalDrawing, WatchAppendsPlainDrawingsWhereItIsNoTerminal) {
    const testing::TemporaryFolder folder;
    testing::ChildProgram watch(TOVRIN_WIDGETS_PROGRAM,
                                {"--demo", "watch", "server", "--family", "systemSmall"},
                                environment(folder, {"TERM=xterm-256color", "NO_COLOR"}));
    std::string drawings;
    for (int drawing = 0; drawing < 2; ++drawing) {
        if (drawing > 0) {
            watch.signal(SIGUSR1); // the next one at once
        }
        std::string lines;
        for (int row = 0; row < smallRows; ++row) {
            lines += watch.nextLine();
        }
        EXPECT_NE(lines.find("online now"), std::string::npos) << lines;
        drawings += lines;
    }
    watch.signal(SIGTERM);
    const ProgramEnd end = watch.wait();
    EXPECT_EQ(end.exitStatus, 0) << end.err;
    EXPECT_EQ(end.out, ""); // nothing after the drawings: no screen to give back
    EXPECT_EQ(end.err, "");
    EXPECT_EQ(drawings.find('\x1b'), std::string::npos) << drawings;
}

TEST(TerminalDrawing, WatchRedrawsInPlaceOnATerminalAndGivesItBackWhenStopped) {
    const std::string enter = "\x1b[?1049h\x1b[?25l"; // the alternate screen, the cursor hidden
    const std::string home = "\x1b[H\x1b[2J";         // the cursor home, the screen erased
    const std::string leave = "\x1b[?25h\x1b[?1049l"; // the cursor shown, the main screen back
    for (const int stop : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(stop));
        const testing::TemporaryFolder folder;
        testing::PseudoTerminal screen;
        testing::ChildProgram watch(TOVRIN_WIDGETS_PROGRAM,
                                    {"--demo", "watch", "server", "--family", "systemSmall"},
                                    environment(folder, {"TERM=xterm-256color", "NO_COLOR"}),
                                    {.output = screen.terminal()});
        screen.handOver();
        // The drawings are whole once their rows have ended, however they are written.
        const auto drawn = [](std::size_t drawings) {
            return [drawings](const std::string& written) {
                return count(written, "\n") >= drawings * smallRows;
            };
        };
        screen.readUntil(drawn(1));
        watch.signal(SIGUSR1);
        screen.readUntil(drawn(2));
        watch.signal(stop);
        const std::string& written = screen.readToEnd();
        const ProgramEnd end = watch.wait();
        EXPECT_EQ(end.exitStatus, 0) << end.err;
        EXPECT_EQ(end.err, "");

        // Taken once, redrawn twice in colour, given back once, at the very end.
        ASSERT_TRUE(written.starts_with(enter + home)) << written;
        EXPECT_EQ(count(written, enter), 1u);
        EXPECT_EQ(count(written, home), 2u);
        EXPECT_EQ(count(written, "online now"), 2u) << written;
        EXPECT_NE(written.find("\x1b[38;2;"), std::string::npos);
        EXPECT_EQ(count(written, leave), 1u);
        EXPECT_TRUE(written.ends_with(leave)) << written;
    }
}

} // namespace
} // namespace tovrin
