#include "tovrin/display_text.hpp"

#include <gtest/gtest.h>

namespace tovrin {
namespace {

using namespace std::string_literals;

TEST(DisplayText, ControlsAndDirectionOverridesBecomeVisibleEscapes) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        // C0, with the terminal's favourites: a title change, a screen clear, a clipboard write.
        {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
        {"\x1b[2J\x1b[H", "\\x1b[2J\\x1b[H"},
        {"\x1b]52;c;aGk=\x1b\\", "\\x1b]52;c;aGk=\\x1b\\"},
        {"a\0b"s, "a\\x00b"},
        {"over\rwrite", "over\\x0dwrite"},
        {"two\nlines\tand a tab", "two\\x0alines\\x09and a tab"},
        {"\x08\x0b\x0c\x1f", "\\x08\\x0b\\x0c\\x1f"},
        // DEL and C1, the latter as UTF-8 and so as code points.
        {"\x7f", "\\x7f"},
        {"\u0080|\u0085|\u009b31m|\u009d0;x\u009c|\u009f", "\\u{0080}|\\u{0085}|\\u{009b}31m|"
                                                           "\\u{009d}0;x\\u{009c}|\\u{009f}"},
        // Bidirectional overrides and isolates.
        {"\u202aa\u202bb\u202cc\u202dd\u202ee",
         "\\u{202a}a\\u{202b}b\\u{202c}c\\u{202d}d\\u{202e}e"},
        {"\u2066f\u2067g\u2068h\u2069", "\\u{2066}f\\u{2067}g\\u{2068}h\\u{2069}"},
        // Bytes that are no UTF-8: stray continuation, lead without its continuation, overlong
        // forms, a surrogate, beyond U+10FFFF, a sequence cut short at the end.
        {"\x80", "\\x80"},
        {"\xc3(", "\\xc3("},
        {"\xc0\x80", "\\xc0\\x80"},
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"ok\xe2\x82", "ok\\xe2\\x82"},
        // An escaped byte may not swallow the valid character after it.
        {"\xe2\xc3\xa9", "\\xe2\xc3\xa9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(displayText(c.text), c.shown) << c.shown;
    }
}

TEST(DisplayText, KeepsPrintableTextAndTheLayoutCharactersAskedFor) {
    for (const std::string text :
         {"", "Steve", "Tovrin · 37 online", "Élodie ü ß → ✓", "日本語",
          "🧑‍🚀 🇫🇷 ❤️", "U+200E\u200e and U+2028\u2028 are no controls",
          "back\\slash \\x1b stays"}) {
        EXPECT_EQ(displayText(text), text);
    }
    EXPECT_EQ(displayText("a\nb\tc", {.lineFeeds = true}), "a\nb\\x09c");
    EXPECT_EQ(displayText("a\nb\tc", {.tabs = true}), "a\\x0ab\tc");
    EXPECT_EQ(displayText("a\r\nb\t\x1b", {.lineFeeds = true, .tabs = true}), "a\\x0d\nb\t\\x1b");
}

TEST(DisplayBoundedText, CutsTheTextAsTheViewsDoThenEscapesIt) {
    const auto repeated = [](std::string_view text, std::size_t times) {
        std::string out;
        for (std::size_t i = 0; i < times; ++i) {
            out += text;
        }
        return out;
    };
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"Steve", "Steve"},
        {repeated("\u0451", 200), repeated("\u0451", 200)},
        {repeated("\u0451", 100'000), repeated("\u0451", 199) + "…"},
        // Counted before they are escaped, so an escape is never cut in two.
        {repeated("\x1b", 201), repeated("\\x1b", 199) + "…"},
        {repeated("a\u202e", 150), repeated("a\\u{202e}", 99) + "a…"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(displayBoundedText(c.text), c.shown) << c.shown.substr(0, 40);
    }
    EXPECT_EQ(displayBoundedText(repeated("a\n", 150), {.lineFeeds = true}),
              repeated("a\n", 99) + "a…");
}

TEST(DisplayJSON, EscapesWhatATerminalActsOnAndKeepsTheRestByteForByte) {
    const struct {
        std::string document;
        std::string shown;
    } cases[] = {
        {R"({"a":"Steve","b":[1, 2.50, null],  "c" : true})",
         R"({"a":"Steve","b":[1, 2.50, null],  "c" : true})"},
        {"{\"v\":\"\u009b31mred\u202egnp\u2066x\u2069\"}",
         R"({"v":"\u009b31mred\u202egnp\u2066x\u2069"})"},
        // JSON's own escapes and other text stay as the service wrote them.
        {R"({"v":"\u001b]0;x\u0007 Élodie 日本語 🧑‍🚀"})",
         R"({"v":"\u001b]0;x\u0007 Élodie 日本語 🧑‍🚀"})"},
        {"[\"\u0085\"]\n", "[\"\\u0085\"]\n"},
        {"[\"rub\x7fout\"]", R"(["rub\u007fout"])"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(displayJSON(c.document), c.shown) << c.shown;
    }
}

} // namespace
} // namespace tovrin
