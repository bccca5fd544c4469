#include "scoped_variable.hpp"
#include "tovrin/app/terminal.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tovrin::app {
namespace {

using testing::ScopedVariable;

TEST(Terminal, APipeTakesItsWidthFromCOLUMNSOrEightyColumns) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    EXPECT_FALSE(isTerminal(ends[1]));
    const struct {
        const char* columns;
        int width;
    } cases[] = {
        {nullptr, 80}, {"132", 132}, {"0", 80}, {"-5", 80}, {"12abc", 80}, {"", 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns != nullptr ? c.columns : "unset");
        const ScopedVariable columns("COLUMNS", c.columns);
        EXPECT_EQ(terminalColumns(ends[1]), c.width);
    }
    ::close(ends[0]);
    ::close(ends[1]);
}

TEST(Terminal, ATerminalTellsItsOwnWidth) {
    int controller = -1;
    int terminal = -1;
    winsize size{};
    size.ws_col = 57;
    size.ws_row = 20;
    ASSERT_EQ(::openpty(&controller, &terminal, nullptr, nullptr, &size), 0);
    const ScopedVariable columns("COLUMNS", "132"); // the terminal's own width wins
    EXPECT_TRUE(isTerminal(terminal));
    EXPECT_EQ(terminalColumns(terminal), 57);
    ::close(terminal);
    ::close(controller);
}

TEST(Terminal, TERMNamesWhatTheTerminalTakes) {
    const struct {
        const char* term;
        TerminalType type;
    } cases[] = {
        {nullptr, TerminalType::unnamed}, {"", TerminalType::unnamed},
        {"dumb", TerminalType::dumb},     {"xterm-256color", TerminalType::capable},
        {"linux", TerminalType::capable}, {"dumb-ish", TerminalType::capable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term != nullptr ? c.term : "unset");
        const ScopedVariable term("TERM", c.term);
        EXPECT_EQ(terminalType(), c.type);
    }
}

} // namespace
} // namespace tovrin::app
