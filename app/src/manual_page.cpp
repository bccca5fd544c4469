/*
 * Renders a Program description as a roff man page and supplies the hidden command that prints it.
 * manualPageOf appends section after section to one string, and describeCommand walks the command
 * tree depth first, using a path vector shared by its recursive calls. Names and prose pass
 * through roff() before markup is put around them, because escaping afterwards would turn the
 * markup's own backslashes into printed ones. sharedEnvironment and sharedFiles therefore return
 * plain, unescaped entries, which roffEntries escapes when it renders them.
 */
#include "tovrin/app/manual_page.hpp"

#include "tovrin/app/configuration_file.hpp"
#include "tovrin/app/settings.hpp"
#include "tovrin/app/writer_lock.hpp"

#include <cctype>
#include <iostream>

namespace tovrin::app {

namespace {

/// `text` as roff running text: backslashes and hyphens escaped (so that options copy as they are
/// typed), `code` in bold, and a line that would start with a control character guarded.
std::string roff(std::string_view text) {
    std::string out;
    bool code = false;
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\e";
            break;
        case '-':
            out += "\\-";
            break;
        case '`':
            // Backquotes toggle the font: `a-b` in backquotes becomes \fBa\-b\fR.
            out += code ? "\\fR" : "\\fB";
            code = !code;
            break;
        case '\n':
            // Joining lines leaves the start of the result as the one place where a control
            // character could begin a line, so the guard below looks only there.
            out += ' ';
            break;
        default:
            out += c;
        }
    }
    // An unmatched backquote would otherwise carry bold into whatever follows.
    if (code) {
        out += "\\fR";
    }
    if (out.starts_with('.') || out.starts_with('\'')) {
        // \& has no width: ".conf" becomes "\&.conf" and prints as it was, where the bare dot
        // would make it a request.
        out.insert(0, "\\&");
    }
    return out;
}

/// Each paragraph of `text` (separated by an empty line) as a roff paragraph.
std::string roffParagraphs(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        // Without a separator find gives npos, which min turns into the size, so the last
        // paragraph takes the rest.
        const std::size_t end = std::min(text.find("\n\n"), text.size());
        out += ".PP\n" + roff(text.substr(0, end)) + '\n';
        // For "a\n\nb", end is 1 and three characters go, leaving "b". The last round has no
        // separator to skip, so the clamp stops at the end of the text.
        text.remove_prefix(std::min(end + 2, text.size()));
    }
    return out;
}

/// "\fB\-o\fR, \fB\-\-output\fR \fIFILE\fR"
std::string roffLabel(const Option& option) {
    std::string label;
    // Spellings are separated by commas: "-o,--output" is cut at 2, and removing three characters
    // leaves "--output".
    std::string_view spellings(option.names);
    while (!spellings.empty()) {
        const std::size_t comma = std::min(spellings.find(','), spellings.size());
        label += (label.empty() ? "\\fB" : ", \\fB") + roff(spellings.substr(0, comma)) + "\\fR";
        spellings.remove_prefix(std::min(comma + 1, spellings.size()));
    }
    // The value's name follows once, after the last spelling, not after each.
    return option.isFlag() ? label : label + " \\fI" + roff(option.valueName) + "\\fR";
}

// .TP takes the next input line as the tag and what follows as the indented body. This relies on
// roff() keeping the label and the help to one line each.
std::string roffOptions(const std::vector<const Option*>& options) {
    std::string out;
    for (const Option* option : options) {
        out += ".TP\n" + roffLabel(*option) + '\n' + roff(option->help) + '\n';
    }
    return out;
}

// `font` lands directly after \f, so it must be a one-letter roff font name such as B or I.
std::string roffEntries(const std::vector<ManualEntry>& entries, std::string_view font) {
    std::string out;
    for (const ManualEntry& entry : entries) {
        out +=
            ".TP\n\\f" + std::string(font) + roff(entry.term) + "\\fR\n" + roff(entry.text) + '\n';
    }
    return out;
}

/// "a, b and c" with each name in bold.
std::string boldList(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The first index is tested before the last, so a single name, which is both, gets no "
        // and ". Two names give "a and b".
        out += (i == 0                  ? ""
                : i + 1 == names.size() ? " and "
                                        : ", ") +
               std::string("\\fB") + roff(names[i]) + "\\fR";
    }
    return out;
}

/// The section of a command and then of each of its subcommands.
void describeCommand(const Program& program, std::vector<const Command*>& path, std::string& out) {
    // The path must not be empty. The reference is to the Command itself, not to the vector's
    // slot, so it stays valid when a push below reallocates the path.
    const Command& command = *path.back();
    // Returning here also leaves out the subcommands of a hidden command.
    if (command.hidden) {
        return;
    }
    std::string heading = program.name;
    for (const Command* step : path) {
        heading += ' ' + step->name;
    }
    out += ".SS " + roff(heading + (command.words.empty() ? "" : " " + command.words)) + '\n';
    out += roffParagraphs(command.description.empty() ? command.summary : command.description);
    if (!command.options.empty()) {
        std::vector<const Option*> own;
        for (const Option& option : command.options) {
            // These pointers refer into the command's own options and are used only while it stays
            // unchanged.
            own.push_back(&option);
        }
        out += ".PP\nOptions:\n" + roffOptions(own);
    }
    if (!command.programOptions.empty()) {
        out += ".PP\nIt takes the program's " + boldList(command.programOptions) + ".\n";
    }
    for (const Command& subcommand : command.subcommands) {
        path.push_back(&subcommand);
        describeCommand(program, path, out);
        // Restores the path, so the next subcommand's heading starts from the same prefix.
        path.pop_back();
    }
}

/// "Calls every endpoint …." as the NAME line's "calls every endpoint …".
std::string whatIs(std::string summary) {
    // Period and capital are changed before escaping, while the first and last characters are
    // still those of the summary.
    if (summary.ends_with('.')) {
        summary.pop_back();
    }
    if (!summary.empty()) {
        summary[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(summary[0])));
    }
    return roff(summary);
}

std::string upperCase(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

} // namespace

std::string manualPageOf(const Program& program) {
    // Escaped once for all uses below. A second roff() would spoil it: "a-b" is "a\-b" here and
    // would become "a\e\-b".
    const std::string name = roff(program.name);
    const ManualSections& manual = program.manual;
    // Upper case comes before escaping, or the letter in \e would change too. The empty argument
    // is the page's date.
    std::string page = ".TH " + roff(upperCase(program.name)) + " 1 \"\" \"" + name + ' ' +
                       roff(program.version) + "\" \"User Commands\"\n";
    // Hyphenation and right justification are turned off, so names are not split or spaced out.
    page += ".nh\n.ad l\n.SH NAME\n" + name + " \\- " + whatIs(program.summary) + '\n';
    page +=
        ".SH SYNOPSIS\n\\fB" + name +
        "\\fR [\\fIOPTIONS\\fR] \\fICOMMAND\\fR [\\fIARGUMENTS\\fR] [\\fIOPTIONS\\fR]\n.br\n\\fB" +
        name + " help\\fR [\\fICOMMAND\\fR]\n";
    page += ".SH DESCRIPTION\n" + roffParagraphs(program.summary) + roffParagraphs(program.footer);
    page += ".SH OPTIONS\n" + roffOptions(optionsOf(program, {}));
    page += ".SH COMMANDS\n";
    std::vector<const Command*> path;
    for (const Command& command : program.commands) {
        path.assign(1, &command);
        describeCommand(program, path, page);
    }
    page += ".SS " + name +
            " help [COMMAND]\n.PP\nShows the help of the program, or of the command "
            "named, as \\fB\\-\\-help\\fR does.\n";
    const std::pair<std::string_view, const std::vector<ManualEntry>*> lists[] = {
        {"ENVIRONMENT", &manual.environment},
        {"FILES", &manual.files},
        {"EXIT STATUS", &manual.exitStatus},
    };
    for (const auto& [title, entries] : lists) {
        // An empty list leaves out its heading too.
        if (!entries->empty()) {
            page += ".SH \"" + std::string(title) + "\"\n" +
                    roffEntries(*entries, title == "FILES" ? "I" : "B");
        }
    }
    if (!manual.examples.empty()) {
        page += ".SH EXAMPLES\n";
        for (const ManualEntry& example : manual.examples) {
            // The explanation comes first, then the term, indented and unfilled. .fi and .RE must
            // close .nf and .RS, or the layout would spill into the next sections.
            page += ".PP\n" + roff(example.text) + "\n.PP\n.RS 4\n.nf\n" + roff(example.term) +
                    "\n.fi\n.RE\n";
        }
    }
    if (!manual.seeAlso.empty()) {
        page += ".SH \"SEE ALSO\"\n";
        for (std::size_t i = 0; i < manual.seeAlso.size(); ++i) {
            const std::string_view other = manual.seeAlso[i];
            // "tar(1)" is cut at 3 into "tar" and "(1)"; .BR sets them in bold and roman and joins
            // them without a space. A name without a parenthesis leaves the second part empty.
            const std::size_t section = std::min(other.find('('), other.size());
            page += ".BR " + roff(other.substr(0, section)) + ' ' +
                    std::string(other.substr(section)) +
                    (i + 1 < manual.seeAlso.size() ? "," : "") + '\n';
        }
    }
    return page;
}

std::vector<ManualEntry> sharedEnvironment(std::string_view program) {
    const std::string name(program);
    std::vector<ManualEntry> entries;
    for (const SettingDescription* setting : settingDescriptions()) {
        // Backquotes mark code for roff(), and the program's name goes in unescaped for the same
        // reason.
        entries.push_back(
            {std::string(setting->variable), "the `" + std::string(setting->name) + "` setting, " +
                                                 std::string(setting->meaning) + "; `" + name +
                                                 " settings` shows where each value comes from"});
    }
    entries.insert(entries.end(),
                   {
                       {"XDG_CONFIG_HOME", "the folder of the user's settings file (see FILES)"},
                       {"XDG_CONFIG_DIRS", "the folders of the system's settings files"},
                       {"XDG_DATA_HOME", "the folder of the file store of session tokens"},
                       {"XDG_CACHE_HOME", "the folder of the response cache"},
                       {"COLUMNS", "the width that tables and drawings fit when standard output "
                                   "is not a terminal (80 unless set)"},
                   });
    return entries;
}

std::vector<ManualEntry> sharedFiles(std::string_view program) {
    const std::string name(program);
    return {
        {"$XDG_CONFIG_HOME/tovrin/config.toml",
         "the user's settings file (~/.config/tovrin/config.toml when XDG_CONFIG_HOME is unset), "
         "TOML with one key per setting in a regular file of at most " +
             std::to_string(maximumConfigurationFileSize / (1024 * 1024)) +
             " MiB (a link to one is followed); `" + name +
             " settings set KEY VALUE` writes it, holding the lock " +
             WriterLock::lockFile("config.toml").string() + " beside it"},
        {"/etc/xdg/tovrin/config.toml",
         "the system's settings file, one in each folder of XDG_CONFIG_DIRS, weaker than the "
         "user's"},
        {"$XDG_DATA_HOME/tovrin/keychain/",
         "the file store of session tokens (~/.local/share/tovrin/keychain/), the user's own and "
         "owner-only, used "
         "where the desktop session offers no Secret Service; `tovrin token status` says where "
         "the token is, `tovrin token clear` removes it"},
        {"$XDG_CACHE_HOME/sorvid/",
         "the cached answers of the service (~/.cache/sorvid/), one file per request; deleting "
         "it is always safe"},
    };
}

Command manualPageCommand() {
    return Command{
        .name = "manual-page",
        .summary = "Print the program's man page (roff).",
        .run = [](const Invocation& invocation) -> Action {
            // The action holds a reference, so the program must outlive it. The page is built when
            // the action runs, not when it is created.
            return [&program = invocation.program()] {
                std::cout << manualPageOf(program);
                return 0;
            };
        },
        .hidden = true,
    };
}

} // namespace tovrin::app
