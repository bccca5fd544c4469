#include "tovrin/app/terminal.hpp"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

namespace tovrin::app {
namespace {

/// Sets COLUMNS (or removes it) for the scope.
class ColumnsVariable {
public:
    explicit ColumnsVariable(const char* value) {
        if (const char* old = std::getenv("COLUMNS")) {
            previous_ = old;
        }
        value != nullptr ? ::setenv("COLUMNS", value, 1) : ::unsetenv("COLUMNS");
    }
    ~ColumnsVariable() {
        previous_ ? ::setenv("COLUMNS", previous_->c_str(), 1) : ::unsetenv("COLUMNS");
    }
    ColumnsVariable(const ColumnsVariable&) = delete;
    ColumnsVariable& operator=(const ColumnsVariable&) = delete;

private:
    std::optional<std::string> previous_;
};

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
        const ColumnsVariable columns(c.columns);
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
    const ColumnsVariable columns("132"); // the terminal's own width wins
    EXPECT_TRUE(isTerminal(terminal));
    EXPECT_EQ(terminalColumns(terminal), 57);
    ::close(terminal);
    ::close(controller);
}

} // namespace
} // namespace tovrin::app
