#include "output_ends.hpp"
#include "scoped_variable.hpp"
#include "tovrin/app/terminal.hpp"

#include <gtest/gtest.h>

namespace tovrin::app {
namespace {

using testing::ScopedVariable;

TEST(Terminal, APipeTakesItsWidthFromCOLUMNSOrEightyColumns) {
    const testing::OutputEnds ends;
    EXPECT_FALSE(isTerminal(ends.pipe()));
    const struct {
        const char* columns;
        int width;
    } cases[] = {
        {nullptr, 80}, {"132", 132}, {"0", 80}, {"-5", 80}, {"12abc", 80}, {"", 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns != nullptr ? c.columns : "unset");
        const ScopedVariable columns("COLUMNS", c.columns);
        EXPECT_EQ(terminalColumns(ends.pipe()), c.width);
    }
}

TEST(Terminal, ATerminalTellsItsOwnWidth) {
    const testing::OutputEnds ends(57);
    const ScopedVariable columns("COLUMNS", "132"); // the terminal's own width wins
    EXPECT_TRUE(isTerminal(ends.terminal()));
    EXPECT_EQ(terminalColumns(ends.terminal()), 57);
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
