/*
 * Checks how the words of --color are parsed and how a choice, the kind of descriptor, TERM and
 * NO_COLOR together decide on colour. The second test runs a table of surroundings against a real
 * pseudo-terminal and a real pipe.
 */
#include "output_ends.hpp"
#include "scoped_variable.hpp"
#include "tovrin/app/colour_choice.hpp"

#include <gtest/gtest.h>

namespace tovrin::app {
namespace {

using testing::ScopedVariable;

TEST(ColourChoice, ReadsTheThreeWordsOfTheOption) {
    EXPECT_EQ(colourOption().parse("auto"), ColourChoice::automatic);
    EXPECT_EQ(colourOption().parse("always"), ColourChoice::always);
    EXPECT_EQ(colourOption().parse("never"), ColourChoice::never);
    // The match is exact: a capital, a trailing space or an empty word is refused, and the message
    // quotes the word as it was given.
    for (const std::string_view wrong : {"", "yes", "Always", "auto "}) {
        const auto choice = colourOption().parse(wrong);
        ASSERT_FALSE(choice) << wrong;
        EXPECT_EQ(choice.error(),
                  "--color takes auto, always or never, not \"" + std::string(wrong) + "\"");
    }
}

TEST(ColourChoice, AutomaticColoursOnlyATerminalThatTakesItWhenNoColorIsNotSet) {
    const testing::OutputEnds ends;
    const struct {
        bool toTerminal;
        const char* term;
        const char* noColor;
        bool automatic; ///< what auto decides; always and never decide alone
    } cases[] = {
        {true, "xterm-256color", nullptr, true},
        {true, "xterm-256color", "", true}, // empty is unset
        {true, "xterm-256color", "1", false},
        {true, "xterm-256color", "0", false}, // any text asks for no colour
        {true, "dumb", nullptr, false},
        {true, nullptr, nullptr, false},
        {true, "", nullptr, false},
        {false, "xterm-256color", nullptr, false}, // a pipe
        {false, "dumb", "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.toTerminal ? "terminal" : "pipe") + ", TERM " +
                     (c.term != nullptr ? c.term : "unset") + ", NO_COLOR " +
                     (c.noColor != nullptr ? c.noColor : "unset"));
        // A null value removes the variable, so unset and empty are separate rows. Both are put
        // back at the end of each round, so no row sees the one before.
        const ScopedVariable term("TERM", c.term);
        const ScopedVariable noColor("NO_COLOR", c.noColor);
        const int descriptor = ends.of(c.toTerminal);
        EXPECT_EQ(useColour(ColourChoice::automatic, descriptor), c.automatic);
        // Asked in each row, so always holds even for a pipe with TERM dumb and NO_COLOR 1, and
        // never even for a colour terminal.
        EXPECT_TRUE(useColour(ColourChoice::always, descriptor));
        EXPECT_FALSE(useColour(ColourChoice::never, descriptor));
    }
}

} // namespace
} // namespace tovrin::app
