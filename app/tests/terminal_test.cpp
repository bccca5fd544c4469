#include "pseudo_terminal.hpp"
#include "scoped_variable.hpp"
#include "tovrin/app/terminal.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

namespace tovrin::app {
namespace {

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
    const PseudoTerminal terminal(57);
    const ScopedVariable columns("COLUMNS", "132"); // the terminal's own width wins
    EXPECT_TRUE(isTerminal(terminal.terminal()));
    EXPECT_EQ(terminalColumns(terminal.terminal()), 57);
}

} // namespace
} // namespace tovrin::app
