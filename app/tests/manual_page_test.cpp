// The man page as roff: what the command table says, escaped so that roff shows it as written.
#include "tovrin/app/manual_page.hpp"

#include <gtest/gtest.h>

namespace tovrin::app {
namespace {

// A small table with the cases the page has to treat apart: a hidden command, a subcommand inside
// a command, an empty list of files, and a description that starts with a dot and holds backquotes
// and a backslash.
Program sample() {
    return Program{
        .name = "sample-tool",
        .version = "1.2.3",
        .summary = "Shows what the table says.",
        .options = {Option{"-q,--quiet", "", "say less"}},
        .commands =
            {
                Command{.name = "show",
                        .summary = "Show a thing.",
                        .words = "NAME",
                        .description = ".dotted first, then `sample-tool show --all` and C:\\x",
                        .options = {Option{"--all", "", "every thing"}},
                        .programOptions = {"--quiet"},
                        .subcommands = {Command{.name = "deep", .summary = "Deeper."}}},
                Command{.name = "secret", .summary = "Never shown.", .hidden = true},
            },
        .manual = {.environment = {{"SAMPLE_HOME", "where it looks"}},
                   .files = {},
                   .exitStatus = {{"0", "it worked"}},
                   .examples = {{"sample-tool show --all x", "Every x."}},
                   .seeAlso = {"other(1)", "more(5)"}},
    };
}

// Looks for pieces of the page rather than comparing it whole, so the order of the sections and
// the text between the pieces are left open.
TEST(ManualPage, SaysWhatTheTableSaysInRoff) {
    const std::string page = manualPageOf(sample());
    // Each backslash is doubled for C++: the page itself holds \-\-all for --all, and \e where the
    // text has a backslash, so C:\x becomes C:\ex. The summary loses its capital and full stop in
    // the NAME section, and the subcommand is headed by its full path, sample-tool show deep.
    const std::string_view parts[] = {
        ".TH SAMPLE\\-TOOL 1 \"\" \"sample\\-tool 1.2.3\" \"User Commands\"\n",
        ".SH NAME\nsample\\-tool \\- shows what the table says\n",
        ".TP\n\\fB\\-q\\fR, \\fB\\-\\-quiet\\fR\nsay less\n",
        ".SS sample\\-tool show NAME\n",
        // A paragraph that starts with a dot is no request; `code` is bold; a backslash shows.
        ".PP\n\\&.dotted first, then \\fBsample\\-tool show \\-\\-all\\fR and C:\\ex\n",
        ".TP\n\\fB\\-\\-all\\fR\nevery thing\n",
        "It takes the program's \\fB\\-\\-quiet\\fR.\n",
        ".SS sample\\-tool show deep\n",
        ".SH \"ENVIRONMENT\"\n.TP\n\\fBSAMPLE_HOME\\fR\nwhere it looks\n",
        ".SH \"EXIT STATUS\"\n.TP\n\\fB0\\fR\nit worked\n",
        ".PP\nEvery x.\n.PP\n.RS 4\n.nf\nsample\\-tool show \\-\\-all x\n.fi\n.RE\n",
        ".SH \"SEE ALSO\"\n.BR other (1),\n.BR more (5)\n",
    };
    for (const std::string_view part : parts) {
        EXPECT_NE(page.find(part), std::string::npos) << "missing:\n" << part << "\nin:\n" << page;
    }
    // A hidden command leaves no trace, neither a heading nor a mention in a list.
    EXPECT_EQ(page.find("secret"), std::string::npos) << page;
    EXPECT_EQ(page.find(".SH \"FILES\""), std::string::npos) << "an empty section:\n" << page;
}

} // namespace
} // namespace tovrin::app
