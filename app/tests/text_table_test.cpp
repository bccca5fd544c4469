#include "output_ends.hpp"
#include "tovrin/app/text_table.hpp"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace tovrin::app {
namespace {

TEST(DisplayWidth, CountsTerminalColumnsAndShortensToThem) {
    const struct {
        std::string_view text;
        int width;
        int shortenTo;
        std::string_view shortened;
    } cases[] = {
        {"Steve", 5, 5, "Steve"},
        {"Steve", 5, 4, "Ste…"},
        {"王小明", 6, 6, "王小明"},
        {"王小明", 6, 5, "王小…"},
        {"王小明", 6, 4, "王…"}, // a wide character is never split: "王小…" would take 5
        {"e\u0301clair", 6, 3, "e\u0301c…"}, // the combining accent stays with its letter
        {"Pixel 🏆", 8, 7, "Pixel …"},
        {"🏆🏆", 4, 3, "🏆…"},
        {"\xff"
         "ab",
         3, 2, "\xff…"}, // a stray byte takes one column
        {"", 0, 1, ""},
        {"abc", 3, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(displayWidth(c.text), c.width);
        const std::string shortened = shortenedToWidth(c.text, c.shortenTo);
        EXPECT_EQ(shortened, c.shortened);
        EXPECT_LE(displayWidth(shortened), c.shortenTo);
    }
}

TextTable leaderboard() {
    TextTable table({{"Place", TextTable::Align::right},
                     {"Player", TextTable::Align::left, true},
                     {"Rank"},
                     {"Elo", TextTable::Align::right}});
    table.addRow({"1", "Steve", "VIP", "1,873"});
    table.addRow({"2", "Sir Reginald Montgomery-Featherstonehaugh of the Northern Isles and Beyond",
                  "Member", "1,650"});
    table.addRow({"3", "王小明", "MVP", "1,500"});
    table.addRow({"10", "Pixel 🏆 Knight", "Member", "980"});
    return table;
}

std::string written(const TextTable& table, TableStyle style) {
    std::ostringstream out;
    table.write(out, style);
    return out.str();
}

TEST(TextTable, FitsTheWidthByShorteningTheWidestFlexibleColumn) {
    const struct {
        int width;
        std::string_view lines;
    } cases[] = {
        {120, "Place  Player                                                                      "
              "Rank      Elo\n"
              "    1  Steve                                                                       "
              "VIP     1,873\n"
              "    2  Sir Reginald Montgomery-Featherstonehaugh of the Northern Isles and Beyond  "
              "Member  1,650\n"
              "    3  王小明                                                                      "
              "MVP     1,500\n"
              "   10  Pixel 🏆 Knight                                                             "
              "Member    980\n"},
        {80, "Place  Player                                                      Rank      Elo\n"
             "    1  Steve                                                       VIP     1,873\n"
             "    2  Sir Reginald Montgomery-Featherstonehaugh of the Northern…  Member  1,650\n"
             "    3  王小明                                                      MVP     1,500\n"
             "   10  Pixel 🏆 Knight                                             Member    980\n"},
        // Narrower than the fixed columns allow: the flexible one stops at its heading's width.
        {20, "Place  Player  Rank      Elo\n"
             "    1  Steve   VIP     1,873\n"
             "    2  Sir R…  Member  1,650\n"
             "    3  王小明  MVP     1,500\n"
             "   10  Pixel…  Member    980\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const std::string text = written(leaderboard(), {.aligned = true, .width = c.width});
        EXPECT_EQ(text, c.lines);
        if (c.width >= 80) {
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);) {
                EXPECT_LE(displayWidth(line), c.width) << line;
            }
        }
    }
}

TEST(TextTable, TheWidestFlexibleColumnGivesWayFirst) {
    TextTable clubs(
        {{"Tag"}, {"Club", TextTable::Align::left, true}, {"Motto", TextTable::Align::left, true}});
    clubs.addRow({"EP", "Ender Pact", "Pearls before pots, always and forever"});
    const struct {
        int width;
        std::string_view lines;
    } cases[] = {
        {55, "Tag  Club        Motto\n"
             "EP   Ender Pact  Pearls before pots, always and forever\n"},
        {40, "Tag  Club        Motto\n"
             "EP   Ender Pact  Pearls before pots, al…\n"},
        // Once the two are as wide, they give way in turn.
        {24, "Tag  Club      Motto\n"
             "EP   Ender P…  Pearls b…\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(written(clubs, {.aligned = true, .width = c.width}), c.lines);
    }
}

TEST(TextTable, IsTabSeparatedWithoutPaddingForAProgram) {
    TextTable table = leaderboard();
    // A tab or a line break inside a cell cannot split it, and a control cannot reach the reader.
    table.addRow({"11", "tab\there", "new\nline", "\x1b[2J"});
    EXPECT_EQ(written(table, {.aligned = false, .width = 0}),
              "Place\tPlayer\tRank\tElo\n"
              "1\tSteve\tVIP\t1,873\n"
              "2\tSir Reginald Montgomery-Featherstonehaugh of the Northern Isles and "
              "Beyond\tMember\t1,650\n"
              "3\t王小明\tMVP\t1,500\n"
              "10\tPixel 🏆 Knight\tMember\t980\n"
              "11\ttab\\x09here\tnew\\x0aline\t\\x1b[2J\n");
}

TEST(TextTable, IsAlignedOnATerminalAndTabSeparatedIntoAPipe) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const TableStyle piped = TableStyle::forDescriptor(ends[1]);
    EXPECT_FALSE(piped.aligned);
    ::close(ends[0]);
    ::close(ends[1]);

    const testing::OutputEnds terminal(97);
    const TableStyle onTerminal = TableStyle::forDescriptor(terminal.terminal());
    EXPECT_TRUE(onTerminal.aligned);
    EXPECT_EQ(onTerminal.width, 97);
}

} // namespace
} // namespace tovrin::app
