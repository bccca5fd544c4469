// The one grammar of both programs, as a user types it: the same spellings accepted by both, the
// same errors, the same exit statuses.

#include "support/child_program.hpp"
#include "support/settings_variables.hpp"
#include "support/temporary_folder.hpp"
#include "support/text_pattern.hpp"

#include <gtest/gtest.h>

namespace tovrin {
namespace {

// What differs between the two programs, so that one table of cases can be written with
// placeholders and run against both. A new program needs an entry in programs and no new cases.
struct Program {
    const char* path;
    std::string name;
    /// A command that takes one word and calls the service, with that word.
    std::vector<std::string> call;
    /// An option of that command with a value, and a value it accepts.
    std::string option;
    // Must be a value the option accepts, because rows that expect exit status 0 pass it.
    std::string value;
    /// A command that calls no service, and a mistyped command with the one it means.
    std::string local;
    // Has to be close enough to meant for the program to suggest it: "stauts" must bring up "did
    // you mean status?".
    std::string typo;
    std::string meant;
};

const Program programs[] = {
    {TOVRIN_PROGRAM, "tovrin", {"search", "Steve"}, "--limit", "50", "decode", "stauts", "status"},
    {TOVRIN_WIDGETS_PROGRAM,
     "tovrin-widgets",
     {"timeline", "player"},
     "--name",
     "Steve",
     "list",
     "rendr",
     "render"},
};

// One command line and everything it must produce. An empty pattern is a check too: it demands
// that the stream stay empty, so a successful row also fails if anything is written to standard
// error.
struct Case {
    std::string what;
    /// The words; "CALL" stands for the program's call, "OPT" and "VAL" for its option, "CMD",
    /// "LOCAL" and "TYPO" for its commands (also in the patterns, with "PROGRAM" and "MEANT").
    std::vector<std::string> words;
    // In the table, 0 for a line the program accepts and 2 for one it refuses.
    int exitStatus;
    std::string out; ///< regular expressions the whole output must match
    std::string err;
};

/// `text` with the program's words in place of the placeholders.
std::string named(std::string text, const Program& program) {
    // %CMD% is the first word of the call, "search" or "timeline". %CALL% and %VAL% are not
    // replaced here; spelled() handles them, so they have no meaning inside a pattern.
    const std::pair<std::string, std::string> placeholders[] = {
        {"%PROGRAM%", program.name}, {"%CMD%", program.call[0]}, {"%OPT%", program.option},
        {"%LOCAL%", program.local},  {"%TYPO%", program.typo},   {"%MEANT%", program.meant},
    };
    for (const auto& [placeholder, word] : placeholders) {
        // Searches from the start again after each replacement, until none is left. A replacement
        // word must therefore never contain its own placeholder, or the loop would not end.
        for (std::size_t at; (at = text.find(placeholder)) != std::string::npos;) {
            text.replace(at, placeholder.size(), word);
        }
    }
    return text;
}

/// A pattern whose "." also matches line breaks.
tovrin::testing::TextPattern pattern(std::string text) {
    // Rewrites each unescaped dot, so ".*" becomes "[\s\S]*" and can run over the many lines of a
    // help text, while the "\." in "0\.1\.0" stays a literal dot. A lookahead such as
    // "(?!.*manual-page)" then covers the whole output and not just its first line.
    for (std::size_t at = 0; (at = text.find('.', at)) != std::string::npos;) {
        if (at > 0 && text[at - 1] == '\\') {
            ++at;
            continue;
        }
        text.replace(at, 1, "[\\s\\S]");
        // Moves past the six characters of "[\s\S]" just put in, to whatever followed the dot.
        at += 6;
    }
    return tovrin::testing::TextPattern(text);
}

// Turns a row's words into the argument list. It is separate from named() because one word can
// become several arguments: {"%CALL%", "--demo"} gives "search", "Steve", "--demo" for the first
// program.
std::vector<std::string> spelled(const std::vector<std::string>& words, const Program& program) {
    std::vector<std::string> arguments;
    for (const std::string& word : words) {
        if (word == "%CALL%") {
            arguments.insert(arguments.end(), program.call.begin(), program.call.end());
        } else if (word == "%OPT%") {
            arguments.push_back(program.option);
        } else if (word == "%VAL%") {
            arguments.push_back(program.value);
        } else if (word == "%OPT%=%VAL%") {
            // One argument, as in "--limit=50", where the separate words %OPT% and %VAL% give two.
            // The table uses both forms to show that they are read alike.
            arguments.push_back(program.option + "=" + program.value);
        } else {
            // Everything else, with its placeholders filled in: "%TYPO%" becomes "stauts", and
            // "--demo" passes through unchanged.
            arguments.push_back(named(word, program));
        }
    }
    return arguments;
}

TEST(CommandLine, BothProgramsReadTheSameSpellings) {
    // The rows that let the service call go through carry --demo, which brings its own service, so
    // they need no network. Expected texts are regular expressions, so literal brackets,
    // parentheses and question marks are escaped. Every refused row expects empty standard output
    // and its message on standard error. The last row passes a raw escape byte and expects it back
    // as the visible characters \x1b, so that outside text cannot steer the terminal.
    const Case cases[] = {
        {"program options before the command", {"--demo", "%CALL%", "%OPT%", "%VAL%"}, 0, ".+", ""},
        {"program options after the command", {"%CALL%", "--demo", "%OPT%", "%VAL%"}, 0, ".+", ""},
        {"the = form", {"%CALL%", "%OPT%=%VAL%", "--timeout=30", "--demo"}, 0, ".+", ""},
        {"the version", {"--version"}, 0, "%PROGRAM% 0\\.1\\.0\n", ""},
        {"the version after a command", {"%CALL%", "--version"}, 0, "%PROGRAM% 0\\.1\\.0\n", ""},
        {"the program's help", {"--help"}, 0, "Usage: %PROGRAM% \\[OPTIONS\\] COMMAND .*", ""},
        {"help alone",
         {"help"},
         0,
         "Usage: %PROGRAM% \\[OPTIONS\\] COMMAND .*help \\[COMMAND\\].*",
         ""},
        {"help COMMAND", {"help", "%CMD%"}, 0, "Usage: %PROGRAM% %CMD% .*%OPT% .*", ""},
        {"a command's --help", {"%CMD%", "--help"}, 0, "Usage: %PROGRAM% %CMD% .*", ""},
        {"a list in a help, kept a list",
         {"help", "settings"},
         0,
         "Usage: %PROGRAM% settings .*\nKeys:\n  " + testing::settingsKeyCell("service") +
             "the community service's API base URL "
             "\\(TOVRIN_SERVICE\\)\n  store      .*",
         ""},
        {"help of an unknown command",
         {"help", "nothing"},
         2,
         "",
         "%PROGRAM%: unknown command \"nothing\"\n\nUsage: %PROGRAM% \\[OPTIONS\\].*"},
        {"a mistyped command",
         {"%TYPO%"},
         2,
         "",
         "%PROGRAM%: unknown command \"%TYPO%\"; did you mean %MEANT%\\?\n\nUsage: %PROGRAM% .*"},
        {"a mistyped option",
         {"%CALL%", "--demo", "--timout", "3"},
         2,
         "",
         "%PROGRAM%: unknown option --timout; did you mean --timeout\\?\n\nUsage: %PROGRAM% %CMD% "
         ".*"},
        {"an unknown option shows the command's usage",
         {"%CALL%", "--bogus"},
         2,
         "",
         "%PROGRAM%: unknown option --bogus\n\nUsage: %PROGRAM% %CMD% .*"},
        {"a missing value",
         {"%CALL%", "%OPT%"},
         2,
         "",
         "%PROGRAM%: %OPT% needs a value \\(.+\\)\n\nUsage: %PROGRAM% %CMD% .*"},
        {"a timeout that is no number",
         {"%CALL%", "--timeout", "soon"},
         2,
         "",
         "%PROGRAM%: --timeout takes a positive number of seconds \\(at most 86400\\), not "
         "\"soon\"\n\nUsage: %PROGRAM% %CMD% .*"},
        {"a timeout of nothing",
         {"%CALL%", "--timeout=0"},
         2,
         "",
         "%PROGRAM%: --timeout takes a positive number of seconds .*"},
        {"a bad service URL",
         {"--service", "ftp://example.org/", "%CALL%"},
         2,
         "",
         "%PROGRAM%: --service takes an http:// or https:// URL with a host, not "
         "\"ftp://example.org/\"\n\nUsage: %PROGRAM% %CMD% .*"},
        {"the demo and a service",
         {"--demo", "--service", "http://127.0.0.1:9/", "%CALL%"},
         2,
         "",
         "%PROGRAM%: --demo brings its own service; leave out --service\n\nUsage: %PROGRAM% %CMD% "
         ".*"},
        {"an option the command does not take",
         {"%LOCAL%", "--demo"},
         2,
         "",
         "%PROGRAM%: %LOCAL% takes no --demo option\n\nUsage: %PROGRAM% %LOCAL% .*"},
        {"no command", {"--demo"}, 2, "", "%PROGRAM%: a command is needed\n\nUsage: %PROGRAM% .*"},
        {"the completion script for a shell",
         {"completion", "bash"},
         0,
         "# bash completion for %PROGRAM%: .*complete -F \\w+ %PROGRAM%\n",
         ""},
        {"the completion script for an unknown shell",
         {"completion", "tcsh"},
         2,
         "",
         "%PROGRAM%: unknown shell \"tcsh\"; it is bash, zsh or fish\n\nUsage: %PROGRAM% "
         "completion SHELL .*"},
        {"the man page, printed by a command the help leaves out",
         {"manual-page"},
         0,
         "\\.TH TOVRIN[A-Z\\\\-]* 1 .*\\.SH COMMANDS\n.*",
         ""},
        {"the help leaves out that command", {"--help"}, 0, "(?!.*manual-page).*", ""},
        {"a mistyped command is never taken for that one",
         {"manual-pag"},
         2,
         "",
         "%PROGRAM%: unknown command \"manual-pag\"\n\nUsage: %PROGRAM% .*"},
        {"outside text in an error",
         {"\x1b[31mred"},
         2,
         "",
         "%PROGRAM%: unknown command \"\\\\x1b\\[31mred\"\n\n.*"},
    };
    // One scratch cache for all the runs, declared outside the loops so that it outlives them.
    // Whatever one run leaves in the cache is there for the next, so a row must not count on an
    // empty one.
    const testing::TemporaryFolder folder;
    for (const Program& program : programs) {
        for (const Case& c : cases) {
            // The assertions below are shared by every row, so this label is what tells which
            // program and which row failed.
            SCOPED_TRACE(program.name + ": " + c.what);
            const auto end = testing::run(program.path, spelled(c.words, program),
                                          {"XDG_CACHE_HOME=" + folder.path().string()});
            // Prints the error output on a mismatch, as that usually says why the program refused.
            // The checks are EXPECT, so a failing row does not keep the later ones from running.
            EXPECT_EQ(end.exitStatus, c.exitStatus) << end.err;
            // The placeholders are filled in first and the dots widened after, so the program's
            // words become part of the pattern. They hold no characters that are special in a
            // regular expression; a new word with a dot or a plus sign would need escaping.
            EXPECT_TRUE(pattern(named(c.out, program)).matchesWhole(end.out)) << end.out;
            EXPECT_TRUE(pattern(named(c.err, program)).matchesWhole(end.err)) << end.err;
        }
    }
}

} // namespace
} // namespace tovrin
