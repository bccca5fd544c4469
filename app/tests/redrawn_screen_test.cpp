/*
 * Checks the exact bytes that RedrawnScreen writes over its lifetime, caught in a string stream,
 * and on which descriptors and TERM values it is possible at all.
 */
#include "output_ends.hpp"
#include "scoped_variable.hpp"
#include "tovrin/app/redrawn_screen.hpp"

#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace tovrin::app {
namespace {

using testing::ScopedVariable;

TEST(RedrawnScreen, HoldsTheAlternateScreenFromTheFirstFrameUntilGivenBack) {
    const auto enter = std::string(RedrawnScreen::enter);
    const auto home = std::string(RedrawnScreen::home);
    const auto leave = std::string(RedrawnScreen::leave);
    const struct {
        std::string_view name;
        std::vector<std::string_view> frames;
        bool fails; ///< the scope is left by an exception after the frames
        // The whole output. Without a frame it is empty, so entering belongs to the first show()
        // and not to the constructor, and leaving is written only if the screen was entered; home
        // comes before each frame.
        std::string written;
    } cases[] = {
        {"no frame", {}, false, ""},
        {"no frame, then a failure", {}, true, ""},
        {"one frame", {"one\n"}, false, enter + home + "one\n" + leave},
        {"frames", {"one\n", "two\n"}, false, enter + home + "one\n" + home + "two\n" + leave},
        {"a frame, then a failure", {"one\n"}, true, enter + home + "one\n" + leave},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream terminal;
        // The screen lives inside the try and the stream outside it: an exception destroys the
        // screen before the handler runs, so what it wrote on leaving can be compared below in
        // either case.
        try {
            RedrawnScreen screen(terminal);
            for (const std::string_view frame : c.frames) {
                screen.show(frame);
            }
            if (c.fails) {
                throw std::runtime_error("failed");
            }
        } catch (const std::runtime_error&) {
            // An exception in a row that expects none is reported here instead of passing unseen.
            EXPECT_TRUE(c.fails);
        }
        EXPECT_EQ(terminal.str(), c.written);
    }
}

TEST(RedrawnScreen, IsPossibleOnlyOnATerminalThatTakesEscapes) {
    const testing::OutputEnds ends;
    const struct {
        bool toTerminal;
        const char* term;
        bool possible;
    } cases[] = {
        {true, "xterm-256color", true},   {true, "dumb", false},
        {true, nullptr, false},           {true, "", false},
        {false, "xterm-256color", false},
    };
    // Colour is another matter: a terminal without colour is still redrawn in place.
    const ScopedVariable noColor("NO_COLOR", "1");
    // An unset and an empty TERM count as a terminal that takes no escapes, like dumb; a pipe is
    // refused even with a capable TERM.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.toTerminal ? "terminal" : "pipe") + ", TERM " +
                     (c.term != nullptr ? c.term : "unset"));
        const ScopedVariable term("TERM", c.term);
        EXPECT_EQ(RedrawnScreen::possible(ends.of(c.toTerminal)), c.possible);
    }
}

} // namespace
} // namespace tovrin::app
